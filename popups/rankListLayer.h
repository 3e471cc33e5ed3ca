#pragma once

#include <string>

#include "common/popupManager.h"

class TestTableList;

// The rank list window: the server's leaderboard in a scrolling table, and this player's own
// row below it. One request when it opens; every "rank" reply refills the table.
class rankListLayer : public popupManager {
public:
    static rankListLayer* create();
    ~rankListLayer() override;
    bool init() override;
    void onExit() override;

    // "rank": the reply's rows into the table, and another row of this player's.
    void initCell(const std::string& reply);

    TestTableList* getTableList() const { return tableList; }

private:
    TestTableList* tableList = nullptr;
};

#pragma once

#include <string>
#include <vector>

#include "common/GoodsInfo.h"
#include "common/PropInfo.h"
#include "common/RankInfo.h"
#include "common/TaskData.h"

// Holds the text of the last game API reply and answers typed questions about its top-level
// members. Every getter parses the stored text afresh; no document is kept.
class TestJson {
public:
    static TestJson* getInstance();
    // Tests only: back to the state of a new instance (empty text).
    static void resetForTests();

    void setGameJsonStr(const std::string& text);

    std::string getStrByKey(const std::string& key) const;
    int getIntByKey(const std::string& key) const;
    std::vector<PropInfo> getArrayByKey(const std::string& key) const;
    std::vector<TaskData> getArrayByKey_1(const std::string& key) const;
    std::vector<GoodsInfo> getArrayByKey_2(const std::string& key) const;
    std::vector<RankInfo> getArrayByKey_5(const std::string& key) const;

private:
    TestJson() = default;

    std::string jsonStr;
};

#pragma once

// What the lobby does with the goods confirmations while one of its windows is open: it applies
// each confirmed change to the inventory, and 1 s after every bare "changeProp" refreshes its
// red dots from the shared state.

#include <vector>

#include "common/PropInfo.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "engine/actions.h"
#include "engine/node.h"
#include "engine/notification_center.h"

namespace popuptest {

class LobbyStandIn : public engine::Node {
public:
    static LobbyStandIn* create() { return engine::createWithInit<LobbyStandIn>(); }

    ~LobbyStandIn() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
    }

    bool init() override {
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this](void* payload) {
                if (payload != nullptr) {
                    applied.push_back(*static_cast<const PropInfo*>(payload));
                    addProNumber(*static_cast<const PropInfo*>(payload));
                    return;
                }
                runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                   engine::CallFunc::create([this] {
                                                       signDot = ckData.canSignToday != 0;
                                                       taskDot = completeTaskNumber > 0;
                                                       ++refreshes;
                                                   })));
            },
            "changeProp");
        return true;
    }

    std::vector<PropInfo> applied;
    bool signDot = false;
    bool taskDot = false;
    int refreshes = 0;
};

}  // namespace popuptest

// A roadblock that has stopped a plane blinks and leaves the board.
#include "board/gameScene.h"
#include "engine/actions.h"
#include "engine/base/log.h"

namespace {

// Marks the action of a roadblock on its way out, so it leaves only once.
constexpr int kLeavingTag = 0x520ad;

}  // namespace

void gameScene::removeRoad(int index) {
    if (index < 0 || static_cast<size_t>(index) >= roadblocks.size()) {
        engine::log("removeRoad: no roadblock %d of %d", index,
                    static_cast<int>(roadblocks.size()));
        return;
    }
    engine::Node* const roadblock = roadblocks.at(static_cast<size_t>(index));
    if (roadblock->getActionByTag(kLeavingTag) != nullptr) {
        return;
    }
    engine::Action* const leave =
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Blink::create(1.0f, 3),
                                 engine::CallFunc::create([this, roadblock]() {
                                     roadblock->removeFromParent();
                                     roadblocks.eraseObject(roadblock);
                                     showToast("被路障挡住");
                                 }));
    leave->setTag(kLeavingTag);
    roadblock->runAction(leave);
}

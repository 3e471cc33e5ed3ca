/*
 * Queues the close as one action sequence on the window itself, so the call returns at once and
 * beforeRemove still finds the window in its parent.
 */
#include "popups/popupCloseSequence.h"

#include "common/popupManager.h"
#include "engine/actions.h"

void runCloseSequence(popupManager* window, const std::function<void()>& beforeRemove) {
    if (window == nullptr) {
        return;
    }
    window->runAction(engine::Sequence::create(
        engine::CallFunc::create([window] { window->close(); }), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([window, beforeRemove] {
            if (beforeRemove) {
                beforeRemove();
            }
            window->removeFromParent(true);
        })));
}

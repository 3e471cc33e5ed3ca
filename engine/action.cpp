/*
 * Shared start and stop of actions: binding, rewinding and detaching.
 */
#include "engine/action.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace engine

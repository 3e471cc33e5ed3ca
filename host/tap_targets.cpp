/*
 * Caches name lookups for the screen last given to `watch`. `watch` runs first in a frame and
 * drops the whole cache when the screen or its surroundings changed; `find` and `findUnder` then
 * answer from the cache or search once and remember the result. The screen and each found node are
 * retained until `clear` releases them.
 */
#include "host/tap_targets.h"

#include "engine/node.h"

namespace host {

// Goes down through a child's whole subtree before its next sibling, so of two nodes with one name
// the earlier branch wins, even if its match lies deeper.
engine::Node* findByName(engine::Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

TapTargets::~TapTargets() {
    clear();
}

// Gives back one reference for each one taken in `watch` and `lookUp`. The pointer and counts are
// reset as well, so a second call releases nothing twice.
void TapTargets::clear() {
    for (const entry& e : entries_) {
        if (e.node != nullptr) {
            e.node->release();
        }
    }
    entries_.clear();
    if (screen_ != nullptr) {
        screen_->release();
        screen_ = nullptr;
    }
    sceneChildren_ = 0;
    screenChildren_ = 0;
}

void TapTargets::watch(engine::Node* screen) {
    // Only direct children are counted. A name remembered as absent stays absent when a node is
    // merely added deeper down, until something else drops the cache.
    const engine::Node* const scene = screen != nullptr ? screen->getParent() : nullptr;
    const size_t sceneChildren = scene != nullptr ? scene->getChildrenCount() : 0;
    const size_t screenChildren = screen != nullptr ? screen->getChildrenCount() : 0;
    // The held screen cannot be freed, so a new screen never shares its address.
    bool kept = screen == screen_ && sceneChildren == sceneChildren_ &&
                screenChildren == screenChildren_ && (screen == nullptr || screen->isRunning());
    // A node taken off the stage deep down, while something else came, is looked up again.
    for (size_t i = 0; kept && i < entries_.size(); ++i) {
        kept = entries_[i].node == nullptr || entries_[i].node->isRunning();
    }
    if (kept) {
        return;
    }
    // Has to come before the new values are stored, since it releases the old screen and zeroes
    // both counts.
    clear();
    if (screen != nullptr) {
        screen->retain();
    }
    screen_ = screen;
    sceneChildren_ = sceneChildren;
    screenChildren_ = screenChildren;
}

engine::Node* TapTargets::lookUp(engine::Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    // An entry with a null node is a valid answer too: it spares a full search every frame for a
    // button that is not there.
    for (const entry& e : entries_) {
        if (e.root == root && e.name == name) {
            return e.node;
        }
    }
    ++searches_;
    engine::Node* const node = findByName(root, name);
    if (node != nullptr) {
        node->retain();
    }
    entries_.push_back(entry{root, name, node});
    return node;
}

engine::Node* TapTargets::find(const std::string& name) {
    return lookUp(screen_, name);
}

engine::Node* TapTargets::findUnder(engine::Node* root, const std::string& name) {
    return lookUp(root, name);
}

}  // namespace host

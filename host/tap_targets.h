#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace host {

// The nodes a person taps on the screen shown, looked up by name once and again only when the
// screen changes or a window comes or goes (a child added to or removed from the screen's layer
// or its scene), never by a search of the whole tree every frame. Found nodes are held, so a
// node kept here is never a dangling one; a name not found is remembered as absent as well.
class TapTargets {
public:
    TapTargets() = default;
    ~TapTargets();
    TapTargets(const TapTargets&) = delete;
    TapTargets& operator=(const TapTargets&) = delete;

    // Once a frame, with the screen's layer (a direct child of the running scene) or null.
    void watch(engine::Node* screen);
    // The first node of this name in the screen's tree, depth first, the screen itself included.
    engine::Node* find(const std::string& name);
    // The first node of this name under `root` (a node found here), depth first.
    engine::Node* findUnder(engine::Node* root, const std::string& name);
    // Lets everything go (before the engine ends).
    void clear();

    // How many searches of a tree have run (tests).
    size_t getSearches() const { return searches_; }

private:
    struct entry {
        engine::Node* root;
        std::string name;
        engine::Node* node;  // held; null when absent
    };

    engine::Node* lookUp(engine::Node* root, const std::string& name);

    engine::Node* screen_ = nullptr;  // held
    size_t sceneChildren_ = 0;
    size_t screenChildren_ = 0;
    std::vector<entry> entries_;
    size_t searches_ = 0;
};

// The first node of this name in the tree under `root`, depth first, `root` included.
engine::Node* findByName(engine::Node* root, const std::string& name);

}  // namespace host

#pragma once

#include "engine/node.h"

namespace engine {

// The root of a tree the director runs; as big as the window in design units.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine

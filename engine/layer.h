#pragma once

#include "engine/node.h"

namespace engine {

// A full-window grouping node.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine

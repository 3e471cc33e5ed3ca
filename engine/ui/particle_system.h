#pragma once

#include <string>

#include "engine/node.h"

namespace engine::ui {

// Stand-in for a particle effect of a scene file: a node with its picture that can be started
// and stopped; nothing is emitted.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& picture = "");

    const std::string& getPicture() const { return picture_; }
    void setPicture(const std::string& picture) { picture_ = picture; }
    bool isActive() const { return active_; }
    void resetSystem() { active_ = true; }
    void stopSystem() { active_ = false; }

    using Node::init;
    bool init(const std::string& picture);

private:
    std::string picture_;
    bool active_ = true;
};

}  // namespace engine::ui

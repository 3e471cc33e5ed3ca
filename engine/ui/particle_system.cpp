/*
 * Creates a centre-anchored node that records a picture name without looking the picture up or
 * taking its size.
 */
#include "engine/ui/particle_system.h"

namespace engine::ui {

ParticleSystem* ParticleSystem::create(const std::string& picture) {
    return createWithInit<ParticleSystem>(picture);
}

bool ParticleSystem::init(const std::string& picture) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    picture_ = picture;
    return true;
}

}  // namespace engine::ui

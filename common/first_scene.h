#pragma once

#include "engine/scene.h"

// The scene the launch runs first. Until the lobby exists this is an empty placeholder scene
// named "firstScene"; the lobby makes it HallScene::createScene().
engine::Scene* createFirstScene();

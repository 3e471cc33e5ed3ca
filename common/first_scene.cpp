/*
 * Creates the named launch scene, passing a failed creation on as null.
 */
#include "common/first_scene.h"

engine::Scene* createFirstScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene != nullptr) {
        scene->setName("firstScene");
    }
    return scene;
}

#include "tests/support/scene_fixture.h"

namespace engine_test {

void SceneTest::SetUp() {
    EngineTest::SetUp();
    scene = engine::Scene::create();
    director()->runWithScene(scene);
    frame();
}

}  // namespace engine_test

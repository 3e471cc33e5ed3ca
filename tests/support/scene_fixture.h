#pragma once

#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

namespace engine_test {

// A fresh engine (EngineTest) with an empty scene running: the stage the nodes of a test go on.
class SceneTest : public EngineTest {
protected:
    void SetUp() override;

    engine::Scene* scene = nullptr;
};

}  // namespace engine_test

using engine_test::SceneTest;

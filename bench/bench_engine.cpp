#include <benchmark/benchmark.h>

#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace {

// One frame of a 300-node tree with 100 running actions and 20 timers.
void BM_FrameOf300NodesWith100ActionsAnd20Timers(benchmark::State& state) {
    engine::Director::resetForTests();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    int fired = 0;
    // 10 branches of 29 leaves each, plus the scene: 300 nodes.
    for (int b = 0; b < 10; ++b) {
        engine::Node* branch = engine::Node::create();
        scene->addChild(branch, b % 3);
        for (int l = 0; l < 29; ++l) {
            engine::Node* leaf = engine::Node::create();
            leaf->setContentSize(engine::Size(20, 20));
            leaf->setPosition(static_cast<float>(l * 10), static_cast<float>(b * 10));
            branch->addChild(leaf, l % 4);
            const int index = b * 29 + l;
            if (index < 100) {
                leaf->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(10, 0)),
                                             engine::MoveBy::create(0.5f, engine::Vec2(-10, 0)))));
            }
            if (index < 20) {
                leaf->schedule([&fired](float) { ++fired; }, 0.05f, "t" + std::to_string(index));
            }
        }
    }
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(fired);
    engine::Director::resetForTests();
}
BENCHMARK(BM_FrameOf300NodesWith100ActionsAnd20Timers);

}  // namespace

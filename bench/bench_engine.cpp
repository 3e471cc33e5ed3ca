#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/growth_report.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

// Every allocation of the program is counted, so that a frame can show it makes none. The
// library's operator delete frees what malloc gave.
namespace {
size_t allocations = 0;
}  // namespace

// Kept out of line: seen inline, malloc paired with the library's delete reads as a mismatch.
__attribute__((noinline)) void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

namespace {

// A running scene with `branches` branches of 29 leaves under it; the first `moving` leaves
// move back and forth and the first `timed` have a timer each.
void runSceneOf(int branches, int moving, int timed, int* fired) {
    engine::Director::resetForTests();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    for (int b = 0; b < branches; ++b) {
        engine::Node* branch = engine::Node::create();
        scene->addChild(branch, b % 3);
        for (int l = 0; l < 29; ++l) {
            engine::Node* leaf = engine::Node::create();
            leaf->setContentSize(engine::Size(20, 20));
            leaf->setPosition(static_cast<float>(l * 10), static_cast<float>(b * 10));
            branch->addChild(leaf, l % 4);
            const int index = b * 29 + l;
            if (index < moving) {
                leaf->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(10, 0)),
                                             engine::MoveBy::create(0.5f, engine::Vec2(-10, 0)))));
            }
            if (index < timed) {
                leaf->schedule([fired](float) { ++*fired; }, 0.05f, "t" + std::to_string(index));
            }
        }
    }
}

// One frame of a 300-node tree (10 branches of 29 leaves, and the scene) with 100 running
// actions and 20 timers.
void BM_FrameOf300NodesWith100ActionsAnd20Timers(benchmark::State& state) {
    int fired = 0;
    runSceneOf(10, 100, 20, &fired);
    engine::Director* director = engine::Director::getInstance();
    const size_t allocatedBefore = allocations;
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(allocations - allocatedBefore), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(fired);
    engine::Director::resetForTests();
}
BENCHMARK(BM_FrameOf300NodesWith100ActionsAnd20Timers);

// One frame of n nodes, a third of them moving, one in fifteen with a timer.
void BM_FrameOfNodes(benchmark::State& state) {
    int fired = 0;
    const int n = static_cast<int>(state.range(0));
    runSceneOf(n / 30, n / 3, n / 15, &fired);
    engine::Director* director = engine::Director::getInstance();
    Stopwatch watch;
    watch.start();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    watch.stop();
    GrowthReport::instance().record("frame of n nodes", static_cast<long>(state.range(0)),
                                    watch.seconds() / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(fired);
    engine::Director::resetForTests();
}
BENCHMARK(BM_FrameOfNodes)->Arg(100)->Arg(1000)->Arg(10000);

// n timers of one target scheduled, then unscheduled one by one in the order they were made.
void BM_ScheduleThenUnscheduleTimers(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<std::string> keys;
    for (size_t i = 0; i < n; ++i) {
        keys.push_back("timer" + std::to_string(i));
    }
    const int target = 0;
    engine::Scheduler scheduler;
    Stopwatch watch;
    for (auto _ : state) {
        watch.start();
        for (const std::string& key : keys) {
            scheduler.schedule([](float) {}, &target, 1.0f, key);
        }
        for (const std::string& key : keys) {
            scheduler.unschedule(key, &target);
        }
        watch.stop();
    }
    benchmark::DoNotOptimize(scheduler.getTimerCount());
    GrowthReport::instance().record("schedule and unschedule n timers", static_cast<long>(n),
                                    watch.seconds() / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ScheduleThenUnscheduleTimers)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// n children of one parent removed one by one in the order they were added.
void BM_RemoveChildrenOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Director::resetForTests();
    Stopwatch watch;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* parent = engine::Node::create();
        parent->retain();
        std::vector<engine::Node*> children;
        for (int i = 0; i < n; ++i) {
            engine::Node* child = engine::Node::create();
            parent->addChild(child);
            children.push_back(child);
        }
        engine::ReleasePool::getInstance().drain();
        state.ResumeTiming();
        watch.start();
        for (engine::Node* child : children) {
            parent->removeChild(child);
        }
        watch.stop();
        state.PauseTiming();
        parent->release();
        state.ResumeTiming();
    }
    GrowthReport::instance().record("remove n children one by one", static_cast<long>(n),
                                    watch.seconds() / static_cast<double>(state.iterations()));
    engine::Director::resetForTests();
}
BENCHMARK(BM_RemoveChildrenOneByOne)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GrowthReport::instance().print();
    return 0;
}

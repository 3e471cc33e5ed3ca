#include "engine/notification_center.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// One post reaching 20 observers, the most any notification of the game has.
void BM_PostToTwentyObservers(benchmark::State& state) {
    engine::NotificationCenter::resetForTests();
    engine::NotificationCenter& centre = *engine::NotificationCenter::getInstance();
    std::array<int, 20> targets{};
    long calls = 0;
    for (auto& target : targets) {
        centre.addObserver(
            &target, [&calls](void*) { ++calls; }, "changeProp");
    }
    // Other names in the centre, as in a running game.
    for (auto& target : targets) {
        centre.addObserver(
            &target, [](void*) {}, "nextPlayer");
    }
    int payload = 0;
    for (auto _ : state) {
        centre.postNotification("changeProp", &payload);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations());
    engine::NotificationCenter::resetForTests();
}
BENCHMARK(BM_PostToTwentyObservers);

}  // namespace

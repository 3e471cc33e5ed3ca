// Loopback round trip of a 200-byte text frame: through the engine's WebSocket client (send,
// echo, delivery on the engine thread) and through a plain Beast client, in the same run.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handover.h"
#include "engine/net/web_socket.h"
#include "tools/loopback/loopback_servers.h"

namespace {

namespace asio = nettest::asio;
namespace beast = nettest::beast;
namespace websocket = nettest::websocket;
using Clock = std::chrono::steady_clock;

const std::string kFrame(200, 'x');

// One entry per run (repetition) of each benchmark, for the summary line.
struct Runs {
    // The four vectors run in parallel: report appends one value to each, so the same index means
    // the same run. measuredMedian relies on this.
    std::vector<benchmark::IterationCount> iterations;
    std::vector<double> medianMicros;
    std::vector<double> threadCpuMicros;
    std::vector<double> processCpuMicros;
};
Runs clientRuns;
Runs rawRuns;

double cpuMicros(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    // Seconds and nanoseconds are joined into microseconds: 2 s and 500000 ns give 2000500.
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// CPU time per round trip of the bench thread alone and of the whole process (client, worker
// and echo server threads alike).
class CpuMeter {
public:
    // Construction takes the starting readings, so the meter is made just before the timed loop to
    // leave connecting out of the figures.
    CpuMeter()
        : thread_(cpuMicros(CLOCK_THREAD_CPUTIME_ID)),
          process_(cpuMicros(CLOCK_PROCESS_CPUTIME_ID)) {}
    // Must be called on the thread that built the meter, because the thread clock counts only its
    // caller. With no iterations or samples nothing is recorded, which also avoids a division by
    // zero. The samples come back reordered.
    void report(benchmark::State& state, Runs& runs, std::vector<double>& samples) const {
        const auto n = static_cast<double>(state.iterations());
        if (n <= 0 || samples.empty()) {
            return;
        }
        const double thread = (cpuMicros(CLOCK_THREAD_CPUTIME_ID) - thread_) / n;
        const double process = (cpuMicros(CLOCK_PROCESS_CPUTIME_ID) - process_) / n;
        const double median = medianMicros(samples);
        state.counters["median_us"] = median;
        state.counters["process_cpu_us"] = process;
        runs.iterations.push_back(state.iterations());
        runs.medianMicros.push_back(median);
        runs.threadCpuMicros.push_back(thread);
        runs.processCpuMicros.push_back(process);
    }

private:
    static double medianMicros(std::vector<double>& samples);
    const double thread_;
    const double process_;
};

// Takes the element at size / 2 and so the upper of the two middle values for an even count: four
// samples give the third smallest. The caller's vector is partly reordered rather than copied.
double CpuMeter::medianMicros(std::vector<double>& samples) {
    if (samples.empty()) {
        return 0;
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Records what the client reports. The callbacks arrive while drainUntil drains the queue on the
// bench thread, so plain fields are enough and the waiting conditions can read them directly.
class Echoes : public engine::WebSocket::Delegate {
public:
    void onOpen(engine::WebSocket*) override { open = true; }
    void onMessage(engine::WebSocket*, const engine::WebSocket::Data& data) override {
        // Adds 1 only for a message of the frame's length. Any other leaves the count as it was,
        // and the waiting iteration goes on until its time runs out.
        received += data.bytes.size() == kFrame.size();
    }
    void onClose(engine::WebSocket*) override { closed = true; }
    // An error sets no flag, so a failed connection is noticed by open staying false until
    // drainUntil gives up.
    void onError(engine::WebSocket*, engine::WebSocket::ErrorCode) override {}
    bool open = false;
    bool closed = false;
    int received = 0;
};

// The bench thread stands in for the engine thread: it waits for handed-over work as the
// runner's time hold does (a bounded watch, then asleep) and drains the queue itself.
bool drainUntil(const std::function<bool()>& done) {
    // The five seconds cover the whole call. They are not renewed when a piece of work arrives
    // that leaves the condition unmet.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    engine::HandOverQueue& queue = engine::HandOverQueue::instance();
    // The condition is tested before waiting, so a call whose condition already holds returns at
    // once, even with an empty queue.
    while (!done()) {
        const std::chrono::duration<double> left = deadline - Clock::now();
        if (left.count() <= 0 || !queue.waitForWork(left.count())) {
            // One last test decides the result when time is up or the wait brought no work.
            return done();
        }
        queue.drain();
    }
    return true;
}

void BM_WebSocketClientRoundTrip(benchmark::State& state) {
    nettest::WebSocketTestServer server;
    Echoes echoes;
    engine::WebSocket ws;
    // When init fails, the wait is skipped and the benchmark ends at once. Otherwise the loop may
    // start only after onOpen has run.
    if (!ws.init(echoes, server.url("ws", "/")) || !drainUntil([&] { return echoes.open; })) {
        state.SkipWithError("no connection");
        return;
    }
    std::vector<double> samples;
    const CpuMeter cpu;
    for (auto _ : state) {
        // The count is noted before sending, so only an echo delivered after this point ends the
        // wait. One frame is under way at a time.
        const int before = echoes.received;
        const auto start = Clock::now();
        ws.send(kFrame);
        if (!drainUntil([&] { return echoes.received > before; })) {
            state.SkipWithError("no echo");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    cpu.report(state, clientRuns, samples);
    ws.close();
    // The close is reported through the queue as well, so it is drained here while echoes still
    // exists to receive the call.
    drainUntil([&] { return echoes.closed; });
    engine::WebSocket::stopAllForTests();
}
BENCHMARK(BM_WebSocketClientRoundTrip)->UseRealTime();

// The baseline sends the same frame to the same kind of server, but writes and reads directly on
// the bench thread, with no worker or queue between. The ratio therefore shows what the engine's
// client adds.
void BM_RawBeastRoundTrip(benchmark::State& state) {
    nettest::WebSocketTestServer server;
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws(io);
    beast::get_lowest_layer(ws).connect(
        nettest::tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
    beast::get_lowest_layer(ws).socket().set_option(nettest::tcp::no_delay(true));
    ws.handshake("127.0.0.1", "/");
    ws.text(true);
    beast::flat_buffer buffer;
    std::vector<double> samples;
    const CpuMeter cpu;
    for (auto _ : state) {
        const auto start = Clock::now();
        ws.write(asio::buffer(kFrame));
        ws.read(buffer);
        // Reads append to the buffer, so it is emptied after each echo. Otherwise it would grow
        // with every iteration.
        buffer.consume(buffer.size());
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    cpu.report(state, rawRuns, samples);
    ws.close(websocket::close_code::normal);
}
BENCHMARK(BM_RawBeastRoundTrip)->UseRealTime();

// Google Benchmark first runs each function with fewer iterations to find the count: the
// measured repetitions are the runs with the most iterations.
double measuredMedian(const Runs& runs, const std::vector<double>& values) {
    // Needs at least one recorded run, which main checks. With iteration counts 1, 100, 5000, 5000
    // and 5000, only the last three values enter the median.
    const auto most = *std::max_element(runs.iterations.begin(), runs.iterations.end());
    std::vector<double> measured;
    for (size_t i = 0; i < values.size(); ++i) {
        if (runs.iterations[i] == most) {
            measured.push_back(values[i]);
        }
    }
    std::sort(measured.begin(), measured.end());
    return measured[measured.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both benchmarks must have recorded a run. If a filter or a failed connection left one out,
    // there is nothing to compare and no summary is printed.
    if (!clientRuns.iterations.empty() && !rawRuns.iterations.empty()) {
        const double client = measuredMedian(clientRuns, clientRuns.medianMicros);
        const double raw = measuredMedian(rawRuns, rawRuns.medianMicros);
        std::printf(
            "websocket round trip, median of the repetitions: client %.1f us (cpu per trip: bench "
            "thread %.1f us, process %.1f us), raw Beast %.1f us (cpu %.1f us, %.1f us), ratio "
            "%.2f\n",
            client, measuredMedian(clientRuns, clientRuns.threadCpuMicros),
            measuredMedian(clientRuns, clientRuns.processCpuMicros), raw,
            measuredMedian(rawRuns, rawRuns.threadCpuMicros),
            measuredMedian(rawRuns, rawRuns.processCpuMicros), client / raw);
    }
    return 0;
}

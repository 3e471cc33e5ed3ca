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
double clientMedian = 0;
double rawMedian = 0;

// CPU time of the whole process (client, worker and echo server threads alike).
double processCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void reportCpu(benchmark::State& state, double startCpu) {
    if (state.iterations() > 0) {
        state.counters["process_cpu_us"] =
            (processCpuMicros() - startCpu) / static_cast<double>(state.iterations());
    }
}

double medianMicros(std::vector<double>& samples) {
    if (samples.empty()) {
        return 0;
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

class Echoes : public engine::WebSocket::Delegate {
public:
    void onOpen(engine::WebSocket*) override { open = true; }
    void onMessage(engine::WebSocket*, const engine::WebSocket::Data& data) override {
        received += data.bytes.size() == kFrame.size();
    }
    void onClose(engine::WebSocket*) override { closed = true; }
    void onError(engine::WebSocket*, engine::WebSocket::ErrorCode) override {}
    bool open = false;
    bool closed = false;
    int received = 0;
};

// The bench thread stands in for the engine thread: it sleeps until work is handed over and
// drains the hand-over queue itself.
bool drainUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    engine::HandOverQueue& queue = engine::HandOverQueue::instance();
    while (!done()) {
        const std::chrono::duration<double> left = deadline - Clock::now();
        if (left.count() <= 0 || !queue.waitForWork(left.count())) {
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
    if (!ws.init(echoes, server.url("ws", "/")) || !drainUntil([&] { return echoes.open; })) {
        state.SkipWithError("no connection");
        return;
    }
    std::vector<double> samples;
    const double startCpu = processCpuMicros();
    for (auto _ : state) {
        const int before = echoes.received;
        const auto start = Clock::now();
        ws.send(kFrame);
        if (!drainUntil([&] { return echoes.received > before; })) {
            state.SkipWithError("no echo");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportCpu(state, startCpu);
    clientMedian = medianMicros(samples);
    state.counters["median_us"] = clientMedian;
    ws.close();
    drainUntil([&] { return echoes.closed; });
    engine::WebSocket::stopAllForTests();
}
BENCHMARK(BM_WebSocketClientRoundTrip)->UseRealTime();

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
    const double startCpu = processCpuMicros();
    for (auto _ : state) {
        const auto start = Clock::now();
        ws.write(asio::buffer(kFrame));
        ws.read(buffer);
        buffer.consume(buffer.size());
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportCpu(state, startCpu);
    rawMedian = medianMicros(samples);
    state.counters["median_us"] = rawMedian;
    ws.close(websocket::close_code::normal);
}
BENCHMARK(BM_RawBeastRoundTrip)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (clientMedian > 0 && rawMedian > 0) {
        std::printf("websocket round trip median: client %.1f us, raw Beast %.1f us, ratio %.2f\n",
                    clientMedian, rawMedian, clientMedian / rawMedian);
    }
    return 0;
}

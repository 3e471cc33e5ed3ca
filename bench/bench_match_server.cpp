// The devserver's match server relaying game messages (103) between the members of N tables
// at once, on loopback: frames per second through one server and the p99 relay latency, from
// a frame's send to its arrival at the other member.

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devserver/server.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// A blocking WebSocket client for one player. The constructor returns only after the handshake, so
// a Member can send at once, and each read waits until a whole message is there.
class Member {
public:
    Member(net::io_context& io, uint16_t port) : ws_(io) {
        ws_.next_layer().connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        // Without this, small frames could be held back by the TCP stack to be merged, and that
        // delay would show up in the latency.
        ws_.next_layer().set_option(tcp::no_delay(true));
        ws_.handshake("127.0.0.1:" + std::to_string(port), "/qevsocket");
        ws_.text(true);
    }
    void send(const std::string& text) { ws_.write(net::buffer(text)); }
    std::string next() {
        // A read appends to the buffer, so the previous message is dropped first. Otherwise the
        // returned text would hold both.
        buffer_.consume(buffer_.size());
        ws_.read(buffer_);
        return beast::buffers_to_string(buffer_.data());
    }
    // The next frame with this code and, when given, this matchCode.
    rapidjson::Document nextWith(int code, int matchCode = 0) {
        // Frames that don't match are read and thrown away. Waiting for code 202 with matchCode 2,
        // for instance, passes over a 202 with matchCode 1. A matchCode of 0 accepts any.
        for (;;) {
            rapidjson::Document doc;
            doc.Parse(next().c_str());
            if (doc.IsObject() && doc["code"].GetInt() == code &&
                (matchCode == 0 || doc["matchCode"].GetInt() == matchCode)) {
                return doc;
            }
        }
    }

private:
    websocket::stream<tcp::socket> ws_;
    beast::flat_buffer buffer_;
};

// The two members of a table send the same gf and different uids.
std::string matchRequest(const std::string& uid, const std::string& gf) {
    return R"({"code":102,"uid":")" + uid +
           R"(","gid":"234","nick":"n","pic":"1","vip":0,)"
           R"("mtype":1,"gf":")" +
           gf + R"(","mp":{}})";
}

struct Table {
    std::unique_ptr<Member> host;
    std::unique_ptr<Member> guest;
    std::string frame;  // a game message of the host, about 200 bytes
};

void BM_MatchServerRelay(benchmark::State& state) {
    devserver::Server server;
    devserver::Options options;
    // An empty log function keeps log output out of the measured relay time.
    options.log = [](const std::string&) {};
    const uint16_t port = server.start(options);
    net::io_context io;
    std::vector<Table> tables(size_t(state.range(0)));
    for (size_t i = 0; i < tables.size(); ++i) {
        Table& t = tables[i];
        // Table i uses uids 500000 + 2i and 500001 + 2i, so table 3 has 500006 and 500007 and no
        // two tables share one.
        const std::string hostUid = std::to_string(500000 + 2 * i);
        const std::string gf = "bench" + std::to_string(i);
        t.host = std::make_unique<Member>(io, port);
        t.guest = std::make_unique<Member>(io, port);
        t.host->send(matchRequest(hostUid, gf));
        // The host's first answer is awaited before the guest asks, which fixes the order in which
        // the two requests are handled.
        t.host->nextWith(202, 1);
        t.guest->send(matchRequest(std::to_string(500001 + 2 * i), gf));
        const int tid = t.host->nextWith(202, 2)["tableId"].GetInt();
        // The guest's own match frame must be taken off here. Left unread, it would be counted as
        // the first relayed message in the timed loop.
        t.guest->nextWith(202, 2);
        t.frame = R"({"code":103,"tid":)" + std::to_string(tid) + R"(,"uid":")" + hostUid +
                  R"(","msg":{"action":"move","data":{"seat":1,"plane":2,"from":12,"to":18,)"
                  R"("dice":6,"pad":")" +
                  std::string(90, 'p') + R"("}}})";
    }

    std::vector<double> latencies;
    std::vector<Clock::time_point> sentAt(tables.size());
    for (auto _ : state) {
        // All tables send before any guest is read, so up to N messages are under way together.
        // The guests are read in turn on this one thread, so a later table's latency includes the
        // reads before it.
        for (size_t i = 0; i < tables.size(); ++i) {
            sentAt[i] = Clock::now();
            tables[i].host->send(tables[i].frame);
        }
        for (size_t i = 0; i < tables.size(); ++i) {
            benchmark::DoNotOptimize(tables[i].guest->next());
            latencies.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - sentAt[i]).count());
        }
    }
    state.SetItemsProcessed(int64_t(latencies.size()));
    state.counters["frames_per_s"] =
        benchmark::Counter(double(latencies.size()), benchmark::Counter::kIsRate);
    if (!latencies.empty()) {
        const size_t at = std::min(latencies.size() - 1, latencies.size() * 99 / 100);
        // Only the element at the 99% position has to be in its sorted place, so a full sort is
        // not needed. With 1000 samples that is index 990.
        std::nth_element(latencies.begin(), latencies.begin() + long(at), latencies.end());
        state.counters["p99_us"] = latencies[at];
    }
    // The clients are destroyed first, so their sockets close while the server is still running.
    tables.clear();
    server.stop();
}

}  // namespace

BENCHMARK(BM_MatchServerRelay)->Arg(1)->Arg(16)->Arg(100)->UseRealTime();

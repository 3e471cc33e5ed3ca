// The match server's frame handler fed with arbitrary frames from a few connections.

#include "devserver/match_server.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class NullTransport : public devserver::MatchTransport {
public:
    void send(devserver::ConnId, const std::string& text) override { sent += text.size(); }
    void close(devserver::ConnId conn) override { closed = conn; }
    size_t sent = 0;
    devserver::ConnId closed = 0;
};

// A well-formed frame built from a few bytes, so that pairing, tables and relays are reached
// without the fuzzer having to find JSON first.
std::string structuredFrame(const uint8_t* p, size_t n) {
    static const int kCodes[] = {101, 102, 103, 106, 107, 108, 109, 110, 999};
    const auto at = [&](size_t i) { return i < n ? p[i] : uint8_t(0); };
    const int code = kCodes[at(0) % 9];
    const std::string uid = std::to_string(1 + at(1) % 3);
    const std::string gf = at(2) & 1 ? "ag" : "bd";
    return "{\"code\":" + std::to_string(code) + ",\"uid\":\"" + uid + "\",\"gf\":\"" + gf +
           "\",\"tid\":" + std::to_string(at(3) % 8) +
           ",\"value\":" + std::to_string(int(at(4)) - 8) +
           ",\"type\":" + std::to_string(at(5) % 30) + ",\"mp\":{\"nick1\":\"x\"},\"msg\":{}}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const devserver::Log quiet([](const std::string&) {});
    NullTransport transport;
    devserver::Faults faults;
    devserver::UserStore store;
    store.commit(store.fresh("1"));
    store.commit(store.fresh("2"));
    long long now = 0;
    devserver::MatchSettings settings;
    settings.waitWindowMs = 5000;
    settings.tableIdleMs = 20000;
    settings.logFrames = true;
    devserver::MatchServer server(
        transport, faults, &store, quiet, [&now] { return now; }, settings);

    // Frames are separated by 0xff; the byte before each frame picks its connection (1 to 4)
    // and what it is: raw text, a frame built from the bytes, a close, a clock step or switches.
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0xff)
            continue;
        if (i > start) {
            const uint8_t pick = data[start];
            const devserver::ConnId conn = 1 + pick % 4;
            if (pick >= 0xf0) {
                server.onClose(conn);
            } else if (pick >= 0xe0) {
                now += 1000 * (pick - 0xe0);
                server.sweep();
            } else if (pick >= 0xd0) {
                faults.set(pick & 1 ? "withhold_pong" : "match_207", std::to_string(pick & 2));
                faults.set("warn_209", std::to_string(pick & 4));
                faults.set("drop_frames", std::to_string(pick & 8 ? 1 : 0));
            } else if (pick >= 0x80) {
                server.onOpen(conn);
                server.onFrame(conn, structuredFrame(data + start + 1, i - start - 1));
            } else {
                server.onOpen(conn);
                server.onFrame(conn, std::string(reinterpret_cast<const char*>(data) + start + 1,
                                                 i - start - 1));
            }
        }
        start = i + 1;
    }
    return 0;
}

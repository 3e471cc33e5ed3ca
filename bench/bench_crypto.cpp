// The encrypted query against OpenSSL doing the same, and one reply read on a login reply.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/growth_report.h"

#include "common/TestJson.h"
#include "common/encryption.h"
#include "common/globals.h"

namespace {

const std::string kKey = "k3Yq8vR2mN5pL7xA";
const std::string kIv = "Zt4wB9cE1hJ6uQ0s";

// Seconds per query of each, for the ratio printed at the end.
double oursSeconds = 0;
double opensslSeconds = 0;

// The literal is 73 characters long, so resize appends 27 letters to reach exactly 100. A literal
// grown past 100 would be cut instead, with its last fields lost.
std::string query100() {
    std::string q = "ch=1&ctype=2&key=s0&num=-1&f=0&day=0&i=17&gid=234&uid=100000123&ver=50&x=";
    q.resize(100, 'a');
    return q;
}

void BM_EncryptionAES(benchmark::State& state) {
    // EncryptionAES takes only the query, so the key and IV reach it through these globals. They
    // hold the same values that the OpenSSL benchmark passes directly, which keeps the two
    // comparable.
    encryptionKey = kKey;
    encryptionIv = kIv;
    const std::string query = query100();
    Stopwatch watch;
    watch.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncryptionAES(query));
    }
    watch.stop();
    // The library may call this function several times with rising iteration counts. Each call
    // overwrites the figure, so the last run is the one that main prints.
    oursSeconds = watch.seconds() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EncryptionAES);

void BM_OpenSslAes128CbcBase64(benchmark::State& state) {
    const std::string query = query100();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    Stopwatch watch;
    watch.start();
    for (auto _ : state) {
        // The context is reused, but CBC changes its chaining state as it encrypts. Setting key
        // and IV again makes each pass start afresh, and puts the key setup inside the measured
        // time.
        EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(kKey.data()),
                           reinterpret_cast<const unsigned char*>(kIv.data()));
        // Padding adds between 1 and 16 bytes, so one extra block is enough room.
        std::vector<unsigned char> cipher(query.size() + 16);
        int len = 0;
        int tail = 0;
        EVP_EncryptUpdate(ctx, cipher.data(), &len,
                          reinterpret_cast<const unsigned char*>(query.data()),
                          static_cast<int>(query.size()));
        // For 100 bytes the update writes six whole blocks, len 96, and this call writes the
        // padded remainder, tail 16, making 112 in all.
        EVP_EncryptFinal_ex(ctx, cipher.data() + len, &tail);
        // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
        // terminating zero. 112 bytes give 38 groups, so 153 are allocated and the returned
        // length, 152, trims the zero.
        std::string out(static_cast<std::size_t>(len + tail + 2) / 3 * 4 + 1, '\0');
        out.resize(static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), cipher.data(), len + tail)));
        benchmark::DoNotOptimize(out);
    }
    watch.stop();
    opensslSeconds = watch.seconds() / static_cast<double>(state.iterations());
    EVP_CIPHER_CTX_free(ctx);
}
BENCHMARK(BM_OpenSslAes128CbcBase64);

// A login reply of about 2 KB: key material, sign-in state, the owned goods and the figures.
std::string loginReply() {
    std::string goods;
    const char* ids[] = {"s0", "s1", "s2", "s3", "s4", "t1", "t2", "t3", "t4", "t5",
                         "t6", "b1", "b2", "b3", "p0", "p1", "p2", "p3", "p4", "p5",
                         "a0", "a1", "a2", "a3", "a4", "z0", "q0", "t0"};
    for (const char* id : ids) {
        if (!goods.empty()) {
            goods += ",";
        }
        goods += std::string(R"({"day":7,"expire":1767225600000,"id":")") + id +
                 R"(","num":3,"type":1})";
    }
    return R"({"code":1,"msg":"ok","ck":"Qm7rT2xW9pLd4821","ci":"Hf3kZ8nV1sB6yC0q","ct":4377,)"
           R"("cd":1077,"notice":"每日登录可领取钻石奖励，连续签到七天还有额外惊喜，)"
           R"(快来参加排位赛吧！","share":"邀请好友一起来玩飞行棋，对战胜利可获得星星",)"
           R"("bn":2680,"star":57,"uid":"100000123","hd":2,"is":[)" +
           goods + "]}";
}

void BM_GetIntByKeyLoginReply(benchmark::State& state) {
    const std::string reply = loginReply();
    // The reply is handed over once, before the loop, so building and setting it are not timed.
    TestJson::getInstance()->setGameJsonStr(reply);
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    // Each read writes its log line; keep it off the report.
    const int savedErr = dup(2);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TestJson::getInstance()->getIntByKey("hd"));
    }
    // Standard error must be put back before the saved descriptor is closed, or later messages of
    // the program would stay lost.
    dup2(savedErr, 2);
    close(devNull);
    close(savedErr);
}
BENCHMARK(BM_GetIntByKeyLoginReply);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A figure stays 0 when a command-line filter leaves its benchmark out. The ratio then has no
    // meaning and the line is skipped.
    if (oursSeconds > 0 && opensslSeconds > 0) {
        std::printf("100-byte query: EncryptionAES %.0f ns, OpenSSL AES-128-CBC + base64 %.0f ns, "
                    "ratio %.2f\n",
                    oursSeconds * 1e9, opensslSeconds * 1e9, oursSeconds / opensslSeconds);
    }
    return 0;
}

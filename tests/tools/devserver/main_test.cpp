#include "devserver_client.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace devserver_test;

// The program started with --port 0 and the given arguments, its stdout on a pipe, its stderr
// in a file (or put aside) and at most maxFiles descriptors when that is not 0.
class Program {
public:
    explicit Program(const std::vector<std::string>& args = {}, const std::string& errFile = "",
                     rlim_t maxFiles = 0) {
        // Everything the child needs is made before the fork.
        std::vector<std::string> all = {SKYROVE_DEVSERVER_PROGRAM, "--port", "0"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string err = errFile.empty() ? "/dev/null" : errFile;
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(errFd, STDERR_FILENO);
            close(errFd);
            close(out[0]);
            close(out[1]);
            if (maxFiles != 0) {
                const rlimit limit{maxFiles, maxFiles};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~Program() {
        kill9();
        if (out_ >= 0)
            close(out_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The first line of stdout, read within the limit.
    std::string firstLine() {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char c = 0;
            if (read(out_, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line += c;
        }
        return line;
    }

    // The port of the "listening on" line; 0 when it did not come.
    uint16_t port() {
        const std::string line = firstLine();
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0)
            return 0;
        return uint16_t(std::stoi(line.substr(prefix.size())));
    }

    // The exit status after the signal, or -1 when it did not end within the limit.
    int stopWith(int signal) {
        kill(pid_, signal);
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pollfd none{-1, 0, 0};
            poll(&none, 0, 20);  // between looks at the child, not a wait for the outcome
        }
        return -1;
    }

    // SIGKILL, and the child reaped.
    void kill9() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            exited_ = true;
        }
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
};

int countLines(const std::string& file, const std::string& part) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

void between() {
    pollfd none{-1, 0, 0};
    poll(&none, 0, 20);  // between looks at the child, not a wait for the outcome
}

TEST(Program, PrintsItsPortServesAndStopsOnSignals) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Program program;
        const uint16_t port = program.port();
        ASSERT_GT(port, 0);
        EXPECT_EQ(login(port, "100001")["code"].GetInt(), 1);
        EXPECT_EQ(program.stopWith(signal), 0) << signal;
    }
}

TEST(Program, OutOfDescriptorsPausesAcceptingAndServesAgain) {
    const std::string errFile =
        testing::TempDir() + "devserver_fds_" + std::to_string(getpid()) + ".log";
    std::remove(errFile.c_str());
    Program program({}, errFile, 40);
    const uint16_t port = program.port();
    ASSERT_GT(port, 0);
    std::vector<int> held;
    for (int i = 0; i < 64; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
        held.push_back(fd);
    }
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (countLines(errFile, "accept failed") < 2 && std::chrono::steady_clock::now() < deadline)
        between();
    // One line a pause, not one a failed accept (a spinning loop writes thousands by now).
    const int pauses = countLines(errFile, "accept failed");
    EXPECT_GE(pauses, 2);
    EXPECT_LE(pauses, 30);
    EXPECT_GE(countLines(errFile, "accepting again in"), 2);
    for (const int fd : held)
        close(fd);

    bool served = false;
    while (!served && std::chrono::steady_clock::now() < deadline + kLimit) {
        try {
            served = login(port, "100001")["code"].GetInt() == 1;
        } catch (const std::exception&) {
            between();
        }
    }
    EXPECT_TRUE(served);
    EXPECT_EQ(program.stopWith(SIGTERM), 0);
    EXPECT_EQ(countLines(errFile, "runtime error"), 0);
    if (!HasFailure())
        std::remove(errFile.c_str());
}

// A client keeps adding diamonds one at a time while the server is killed at random moments
// and started again on the same database: every acknowledged change is there afterwards.
// SKYROVE_LONG=1 kills it 100 times instead of a few.
TEST(Program, AcknowledgedChangesSurviveKills) {
    const TempState state("kills");
    const char* longMode = std::getenv("SKYROVE_LONG");
    const int kills = longMode != nullptr && std::string(longMode) == "1" ? 100 : 4;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kills * 3 + 30);

    long long base = -1;
    std::atomic<long long> acked{0};
    std::atomic<long long> sent{0};
    for (int k = 0; k <= kills && std::chrono::steady_clock::now() < end; ++k) {
        Program program({"--state", state.path});
        const uint16_t port = program.port();
        ASSERT_GT(port, 0) << "start " << k;
        const auto reply = login(port, "40001");
        ASSERT_EQ(reply["code"].GetInt(), 1);
        const long long diamonds = reply["bn"].GetInt();
        if (base < 0)
            base = diamonds;
        // Changes sent without an answer may or may not be there; acknowledged ones must be.
        ASSERT_GE(diamonds - base, acked.load()) << "after kill " << k;
        ASSERT_LE(diamonds - base, sent.load()) << "after kill " << k;
        acked = sent = diamonds - base;
        if (k == kills)
            break;

        const Login keys = keysOf(reply);
        std::thread client([&] {
            for (;;) {
                ++sent;
                try {
                    if (codeOf(change(port, "40001", keys, "ctype=3&key=bn&num=1")) != 1)
                        return;
                } catch (const std::exception&) {
                    return;  // killed under it
                }
                ++acked;
            }
        });
        // Killed once a random number of changes is acknowledged, the next one under way.
        const long long target = acked + static_cast<long long>(random() % 16);
        while (acked < target && std::chrono::steady_clock::now() < end)
            between();
        program.kill9();
        client.join();
    }
    EXPECT_LT(std::chrono::steady_clock::now(), end) << "the kills took too long";
}

}  // namespace

#include "devserver_client.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

namespace {

using namespace devserver_test;

// The program started with --port 0, its stdout on a pipe.
class Program {
public:
    Program() {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            close(out[0]);
            execl(SKYROVE_DEVSERVER_PROGRAM, SKYROVE_DEVSERVER_PROGRAM, "--port", "0",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~Program() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            close(out_);
    }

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

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
};

TEST(Program, PrintsItsPortServesAndStopsOnSignals) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Program program;
        const std::string line = program.firstLine();
        const std::string prefix = "listening on 127.0.0.1:";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        const auto port = std::stoi(line.substr(prefix.size()));
        ASSERT_GT(port, 0);
        EXPECT_EQ(login(uint16_t(port), "100001")["code"].GetInt(), 1);
        EXPECT_EQ(program.stopWith(signal), 0) << signal;
    }
}

}  // namespace

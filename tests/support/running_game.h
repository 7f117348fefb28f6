// The real game binary as a child process with pipes on its standard input and output, for a test that
// talks to it while it runs (a script read from "-"), changes things behind its back, or signals it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace game_run {

class RunningGame {
public:
    RunningGame(const std::vector<std::string>& args, const std::string& stderrFile) {
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toGame[0], STDIN_FILENO);
            dup2(fromGame[1], STDOUT_FILENO);
            int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, STDERR_FILENO);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]})
                close(fd);
            std::vector<char*> argv;
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in_ = toGame[1];
        out_ = fromGame[0];
    }
    ~RunningGame() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    pid_t pid() const { return pid_; }
    void send(const std::string& text) {
        EXPECT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size()));
    }

    // The next line it prints, or nothing when none comes in time.
    std::optional<std::string> readLine(std::chrono::seconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            if (size_t end = pending_.find('\n'); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{.fd = out_, .events = POLLIN, .revents = 0};
            if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) return std::nullopt;
            char buf[4096];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return std::nullopt;
            pending_.append(buf, size_t(n));
        }
    }

    // Its exit status; -1 when it ended otherwise or did not end in time (it is killed then).
    int waitForExit(std::chrono::seconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        int raw = 0;
        while (waitpid(pid_, &raw, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        exited_ = true;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    bool exited_ = false;
    std::string pending_;
};

} // namespace game_run

#include "engine/platform/pictures_folder.h"

#include "engine/platform/data_directory.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {
namespace {

constexpr auto kAnswerTimeout = std::chrono::seconds(1);
constexpr size_t kLongestAnswer = 4096; // PATH_MAX; a longer answer is no path of ours

// What the command printed on its standard output and whether it ended well within the time; a
// command that does not answer in time is killed.
bool runForAnswer(const std::string& command, std::string& answer) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = command, what = "PICTURES";
    char* argv[] = {name.data(), what.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, command.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }

    bool complete = false;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    char buffer[512];
    while (answer.size() <= kLongestAnswer) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{.fd = out[0], .events = POLLIN, .revents = 0};
        const int n = poll(&ready, 1, int(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            complete = got == 0; // the end of its output
            break;
        }
        answer.append(buffer, size_t(got));
    }
    close(out[0]);
    // Its end, within the same time: a command that closed its output but goes on is not waited for.
    int status = 0;
    pid_t ended = 0;
    while (complete && (ended = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        usleep(1000);
    if (ended != pid) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return false;
    }
    return complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One absolute path on one line, nothing else.
bool isAbsolutePathLine(std::string& answer) {
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (answer.empty() || answer.front() != '/') return false;
    return answer.find_first_of(std::string("\n\r\0", 3)) == std::string::npos;
}

} // namespace

std::string picturesFolder(const std::string& command) {
    std::string answer;
    if (runForAnswer(command, answer) && isAbsolutePathLine(answer)) return answer;
    const std::string home = homeDirectory();
    return home.empty() ? std::string() : home + "/Pictures";
}

std::string picturesFolder() {
    return picturesFolder("xdg-user-dir");
}

} // namespace engine

// Writes to a preference store in a loop until it is killed, for the store's crash test. Usage:
//   store_crash_writer PATH ROUND
// Each write is acknowledged on stdout only after the call returned, so every acknowledged write must
// survive a SIGKILL at any moment:
//   "S i"  after setInt("r<ROUND>.counter", i)
//   "P i"  after the purchase setMany({"r<ROUND>.coin" = 100000 - i, "r<ROUND>.item_<i>" = 1})
// A store that opened with a warning or fell back to memory is reported as "warn ..." or "memory".
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void say(const std::string& line) {
    const std::string text = line + "\n";
    // One write per line; a failed write means the test is gone, so stop.
    if (::write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size())) _exit(3);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PATH ROUND\n", argv[0]);
        return 2;
    }
    const std::string prefix = std::string("r") + argv[2] + ".";
    engine::log::setQuiet(true);
    engine::log::Capture capture;
    engine::PrefsStore store(argv[1]);
    for (const std::string& line : capture.lines)
        say("warn " + line);
    if (!store.isPersistent()) {
        say("memory");
        return 1;
    }
    say("ready");
    // Bounded so that a test that forgot to kill it does not leave it running for long.
    for (int i = 0; i < 200000; ++i) {
        store.setInt(prefix + "counter", i);
        say("S " + std::to_string(i));
        const std::vector<std::pair<std::string, int>> purchase = {
            {prefix + "coin", 100000 - i},
            {prefix + "item_" + std::to_string(i), 1},
        };
        store.setMany(purchase);
        say("P " + std::to_string(i));
        if (!capture.lines.empty()) {
            for (const std::string& line : capture.lines)
                say("warn " + line);
            return 1;
        }
    }
    return 0;
}

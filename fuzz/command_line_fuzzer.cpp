// The game's command line, fed arbitrary bytes split at NUL bytes into arguments (as the system would
// hand them over). A bad command line must get a message; the named-file check runs from a folder of
// its own and only looks.
#include "app/command_line.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
char folder[] = "/tmp/rr-fuzz-command-line-XXXXXX";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Relative paths in the input resolve inside an empty temporary folder, which goes at the end.
    if (!mkdtemp(folder) || chdir(folder) != 0) fuzz::fail("a temporary folder to work in", folder);
    std::atexit([] { (void)rmdir(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(char(data[i]));
        }
    }
    if (!current.empty() || args.empty()) args.push_back(std::move(current));

    const app::ParseResult result = app::parseCommandLine(args);
    if (!result.error.empty()) {
        fuzz::expectClearMessage(result.error, "");
        return 0;
    }
    const app::Options& o = result.options;
    if (o.screenshot.empty() != (o.screenshotAfter < 0))
        fuzz::fail("a screenshot comes with its time", o.screenshot);
    if (o.weapon && *o.weapon < 0) fuzz::fail("a weapon index is not negative", std::to_string(*o.weapon));
    const std::string fileProblem = app::checkNamedFiles(o);
    if (!fileProblem.empty()) fuzz::expectClearMessage(fileProblem, "");
    return 0;
}

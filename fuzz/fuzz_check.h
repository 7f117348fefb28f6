// What every fuzz target checks besides "no crash": a rejected input comes with a message a person can
// act on. A failed check prints what was expected and aborts, which libFuzzer reports as a finding
// and saves the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void fail(std::string_view what, std::string_view message) {
    std::fprintf(stderr, "fuzz check failed: %.*s\nmessage: \"%.*s\"\n", int(what.size()), what.data(),
                 int(message.size()), message.data());
    std::abort();
}

// A message that starts with `prefix` and then says something, in one line of printable text (a
// control byte from the input would garble a terminal or a log viewer).
inline void expectClearMessage(std::string_view message, std::string_view prefix) {
    if (!message.starts_with(prefix)) fail("the message starts with its prefix", message);
    std::string_view said = message.substr(prefix.size());
    if (said.find_first_not_of(' ') == std::string_view::npos) fail("the message says something", message);
    for (unsigned char c : said)
        if (c < 0x20 || c == 0x7f) fail("the message is one line of printable text", message);
}

} // namespace fuzz

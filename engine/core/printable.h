// Outside text echoed in a message (a script line, a command-line argument, a key of a data file, a
// report from SQLite): control bytes (an escape sequence, a NUL, a line break) are written as "\x1b"
// so that they neither act on the terminal, split a log line, nor vanish. Other bytes stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string escapeControlBytes(std::string_view text);

} // namespace engine

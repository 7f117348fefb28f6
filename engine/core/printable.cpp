/*
 * Copies text byte by byte, spelling control bytes as hex escapes.
 */
#include "engine/core/printable.h"

namespace engine {

std::string escapeControlBytes(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes would be negative and pass as below 0x20.
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0xf];
        } else {
            shown += ch;
        }
    }
    return shown;
}

} // namespace engine

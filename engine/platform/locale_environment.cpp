#include "engine/platform/locale_environment.h"

#include <cstdlib>

namespace engine {

std::optional<std::string> localeNameFromPosixValue(std::string_view value) {
    // language[_territory][.codeset][@modifier]: the codeset and modifier say nothing about numbers
    // or language names, and ICU would misread them.
    value = value.substr(0, value.find_first_of(".@"));
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    if (value.empty() || value == "C" || value == "POSIX") return std::nullopt;
    return std::string(value);
}

std::optional<std::string> localeNameFromEnvironment(std::initializer_list<const char*> variables) {
    for (const char* name : variables) {
        const char* value = std::getenv(name);
        if (!value) continue;
        if (auto locale = localeNameFromPosixValue(value)) return locale;
    }
    return std::nullopt;
}

} // namespace engine

// Reads the POSIX locale variables (LC_ALL, LANG, ...) the way the game needs them: the culture part
// only, with "C", "POSIX" and empty values treated as "says nothing".
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "de_DE.UTF-8" -> "de_DE", "sr_RS@latin" -> "sr_RS"; nullopt for "", "C", "C.UTF-8", "POSIX".
std::optional<std::string> localeNameFromPosixValue(std::string_view value);

// The first of these variables, in order, whose value names a locale.
std::optional<std::string> localeNameFromEnvironment(std::initializer_list<const char*> variables);

} // namespace engine

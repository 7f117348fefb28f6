// SDL's answer to "which language does this user prefer", for systemLanguageName(). It needs no
// SDL_Init, so headless runs ask it too.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The first of SDL's preferred locales as a language code ("de"); nullopt when SDL has none (on
// Linux it reads LANGUAGE and LANG, and gives nothing for "C").
std::optional<std::string> sdlPreferredLanguage();

} // namespace engine

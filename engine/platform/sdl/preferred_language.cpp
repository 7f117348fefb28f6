/*
 * Copies the language code of SDL's first preferred locale into a string before the list is freed,
 * since the code points into it.
 */
#include "engine/platform/sdl/preferred_language.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

namespace engine {

std::optional<std::string> sdlPreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<std::string> language;
    if (locales[0].language && locales[0].language[0]) language = locales[0].language;
    SDL_free(locales);
    return language;
}

} // namespace engine

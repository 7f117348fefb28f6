/*
 * Passes the address to SDL, where 0 means success, and logs SDL's reason on failure.
 */
#include "engine/platform/sdl/sdl_url_opener.h"

#include "engine/core/log.h"

#include <SDL.h>

namespace engine {

bool SdlUrlOpener::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::warning("could not open " + url + ": " + SDL_GetError());
    return false;
}

} // namespace engine

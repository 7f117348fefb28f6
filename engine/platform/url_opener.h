// Opens an address with the system: a web page in the browser, a store link in the store's app. The
// desktop hands it to SDL (engine/platform/sdl); a headless run has nobody to show a page to and
// writes the address to the log, so a test or a script can see what would have opened.
#pragma once

#include "engine/core/service.h"

#include <string>

namespace engine {

class UrlOpener : public Service {
public:
    // False, with a warning, when the system could not open it.
    virtual bool open(const std::string& url) = 0;
};

class LoggingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace engine

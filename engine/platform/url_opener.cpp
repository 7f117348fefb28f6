/*
 * Logs the address and reports success without opening anything.
 */
#include "engine/platform/url_opener.h"

#include "engine/core/log.h"

namespace engine {

bool LoggingUrlOpener::open(const std::string& url) {
    log::info("open URL: " + url);
    return true;
}

} // namespace engine

// The desktop's URL opener: SDL asks the system (xdg-open on Linux) to show the address.
#pragma once

#include "engine/platform/url_opener.h"

namespace engine {

class SdlUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace engine

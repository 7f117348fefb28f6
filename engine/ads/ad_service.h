// The advertising service: the four operations a game needs to show an interstitial on its default
// placement. Whether the device can show ads, starting the service once with the game's identifier,
// whether an interstitial can be shown now, and showing one over the game (fire and forget: the
// caller neither waits for nor reads a result).
#pragma once

#include "engine/core/service.h"

#include <string_view>

namespace engine {

class AdService : public Service {
public:
    virtual bool isSupported() const = 0;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

} // namespace engine

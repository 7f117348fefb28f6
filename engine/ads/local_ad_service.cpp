/*
 * Stays off until a supported run hands in a valid identifier, then counts each interstitial and
 * passes it to the presenter if one is set.
 */
#include "engine/ads/local_ad_service.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

bool LocalAdService::isValidGameId(std::string_view gameId) {
    return gameId.size() == 7 &&
           std::all_of(gameId.begin(), gameId.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void LocalAdService::initialize(std::string_view gameId, bool testMode) {
    if (!supported_) {
        log::warning("ads: not supported on this run; the service stays off");
        return;
    }
    if (initialized_) return; // started once; a second start changes nothing
    if (!isValidGameId(gameId)) {
        log::warning("ads: the game id '" + std::string(gameId) +
                     "' is not seven decimal digits; the service stays off");
        return;
    }
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    initialized_ = true;
}

void LocalAdService::show() {
    if (!isReady()) return;
    ++shownCount_;
    if (!presenter_) {
        log::info("ads: interstitial shown");
        return;
    }
    // Set before the call, so a presenter that calls closed() at once leaves the service ready;
    // set afterwards, the flag would stay true.
    showing_ = true;
    presenter_();
}

} // namespace engine

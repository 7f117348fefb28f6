// Our own advertising service: the interstitials are the game's own cards, shown without any network.
// A game identifier is seven decimal digits; the service starts only with such an identifier and
// only where ads are allowed (`--no-ads` makes it report that ads are not supported).
//
// On the desktop the game hands in a presenter, which puts a card on the screen and tells the
// service when the player has closed it; while a card shows, no second one is ready. Headless there
// is no presenter: an interstitial is reported shown at once and nothing is drawn.
#pragma once

#include "engine/ads/ad_service.h"

#include <functional>
#include <string>

namespace engine {

class LocalAdService final : public AdService {
public:
    explicit LocalAdService(bool supported) : supported_(supported) {}

    bool isSupported() const override { return supported_; }
    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady() const override { return initialized_ && !showing_; }
    void show() override;

    // Shows one interstitial; the presenter calls closed() when the player has dismissed it.
    using Presenter = std::function<void()>;
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    void closed() { showing_ = false; }

    bool isInitialized() const { return initialized_; }
    bool isShowing() const { return showing_; }
    int shownCount() const { return shownCount_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    static bool isValidGameId(std::string_view gameId);

private:
    bool supported_;
    bool initialized_ = false;
    bool showing_ = false;
    bool testMode_ = false;
    int shownCount_ = 0;
    std::string gameId_;
    Presenter presenter_;
};

} // namespace engine

// InterstitialCard: the game's own interstitial, a full-screen card with a tip. Its close button
// appears once the card has been up for `closeDelay` seconds of the frames' own time; in the battle
// the card stops game time while it shows. Closing it (or a scene load that takes it away) starts
// time again and tells the advertising service that the card is gone.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class InterstitialCard final : public engine::Component {
    ENGINE_COMPONENT(InterstitialCard)
public:
    engine::Ref<engine::GameObject> closeButton;
    float closeDelay = 2;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void CloseAdCard();
    bool stopsTime() const { return _stoppedTime; }

private:
    engine::RuntimeState<double> _shownFor;
    engine::RuntimeState<bool> _stoppedTime;
    engine::RuntimeState<double> _timeScaleBefore;
};

} // namespace game

// Reklamy: the ad manager, the one object of the game that survives every scene load. It starts the
// advertising service with the game's identifier and tries an interstitial every 180 s and half a
// second after every scene load but the menu's; 30 s after each attempt a follow-up clears the shown
// flag. A second manager in a later scene removes its own root object when it wakes.
#pragma once

#include "engine/core/component.h"

#include <string>

namespace engine {
class AdService;
}

namespace game {

class Reklamy final : public engine::Component {
    ENGINE_COMPONENT(Reklamy)
public:
    // The game's identifier with the advertising service: seven decimal digits.
    static constexpr const char* defaultGameId = "3018462";
    static constexpr double attemptPeriod = 180;
    static constexpr double attemptAfterLoad = 0.5;
    static constexpr double followUpDelay = 30;

    std::string gameId = defaultGameId;

    static Reklamy* instance() { return _instance.get(); }
    static Reklamy* Instance() { return _instance.get(); }

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void awake() override;

    // One attempt to show an interstitial; run by the manager's own timers.
    void reklam();
    bool isShownFlagSet() const { return reklama; }

private:
    void ReklamaON();
    void OnLevelWasLoaded(const std::string& sceneName);
    engine::AdService* service() const;

    static inline engine::Ref<Reklamy> _instance;
    bool reklama = false;
    // The load that built the manager's own scene is the game starting, not a scene change.
    engine::RuntimeState<uint64_t> _wokeInFrame;
    engine::RuntimeState<std::string> _wokeInScene;
};

} // namespace game

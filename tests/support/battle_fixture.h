// A battle scene built from the game's real content on a fresh temporary store, with a recording
// audio device so that tests can count the sounds that were started.
#pragma once

#include "app/game_services.h"
#include "content/game_content.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_scale.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_support {

// Prepares an engine for battle tests with its services added by hand and an audio device that
// makes no sound. SetUp adds the services and then registers the game content; the test itself
// calls loadBattle and moves time on with frames. Whatever the game plays meanwhile ends up by
// clip name in the fixture's sounds vector.
class RecordingAudioDevice final : public engine::AudioDevice {
public:
    std::vector<std::string>* played;
    explicit RecordingAudioDevice(std::vector<std::string>* log) : played(log) {}
    Voice play(const std::shared_ptr<const engine::AudioClip>& clip, float, float, bool) override {
        // A null clip still adds an entry, an empty string, so each call lengthens the log by one.
        played->push_back(clip ? clip->name : "");
        return ++next_;
    }
    void stop(Voice) override {}
    void setGain(Voice, float) override {}
    void setPitch(Voice, float) override {}
    // A voice counts as ended even right after play returned it.
    bool isPlaying(Voice) const override { return false; }
    void setListenerGain(float) override {}
    void update() override {}
    bool isSilent() const override { return true; }

private:
    Voice next_ = 0;
};

class BattleFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<std::string> sounds;

    void SetUp() override {
        engine.setFixedDeltaTime(1.0 / 60.0);
        engine.addService(std::make_unique<engine::Input>(engine));
        engine.addService(std::make_unique<engine::EventSystem>(engine));
        engine.addService(std::make_unique<engine::UiScale>());
        engine.addService(std::make_unique<engine::BulletPhysicsWorld>(engine));
        engine.addService(
            std::make_unique<engine::AudioSystem>(std::make_unique<RecordingAudioDevice>(&sounds)));
        app::addRenderer(engine, nullptr); // headless: icons are named and sized, not drawn
        std::string error;
        // A failure here is fatal, so GoogleTest skips the test body and prints the error text.
        ASSERT_EQ(content::registerGameContent(engine, error), content::ContentStatus::Ok) << error;
    }
    engine::PrefsStore& prefs() { return engine.prefs(); }
    void setUiScale(float scale) { engine.service<engine::UiScale>()->setValue(scale); }
    // Not part of SetUp, so a test can change prefs or the UI scale before the scene exists.
    void loadBattle() { engine.loadScene("game"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60.0);
    }
    // Null means either no such object or an object without a T.
    template <class T> T* find(const char* path) {
        engine::GameObject* o = engine.find(path, true);
        return o ? o->getComponent<T>() : nullptr;
    }
};

} // namespace test_support

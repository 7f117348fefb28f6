// The effect and sound helpers: destroyMe's timer, the timed chain of instantiateEffectCaller and its
// period, particleColorChanger's once and every-frame recolouring, and soundResources playing clips by
// name on its own source.
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/effects/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/weapons/helpers/destroy_me.h"
#include "game/weapons/helpers/instantiate_effect_caller.h"
#include "game/weapons/helpers/particle_color_changer.h"
#include "game/weapons/helpers/sound_resources.h"
#include "support/battle_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Counts the copies made of the template it sits on.
class Spawned final : public Component {
    ENGINE_COMPONENT(Spawned)
public:
    static inline std::vector<std::pair<std::string, double>> log; // template name, game time
    void awake() override { log.emplace_back(gameObject().name(), engine().time()); }
};

class EffectHelpers : public ::testing::Test {
protected:
    Engine engine;
    const double dt = 0.1; // coarse frames, so that the chain's edges fall on whole frames
    void SetUp() override { Spawned::log.clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    GameObject* effect(const char* name) {
        GameObject* t = engine.createTemplateRoot(name);
        t->addComponent<Spawned>();
        return t;
    }
};

TEST_F(EffectHelpers, DestroyMeEndsItsObjectWhenItsTimerReachesTheDeathTimer) {
    GameObject* o = engine.createObject("smoke");
    o->addComponent<game::destroyMe>()->deathtimer = 0.3f;
    Ref<GameObject> held(o);
    frames(2);
    EXPECT_TRUE(held);
    frames(1);
    EXPECT_FALSE(held) << "0.3 s reached counts";
}

// Each entry is spawned once a period, at its locator's pose; the chain starts over at timeLimit, and
// the time past it is dropped. An entry due after the period only plays when one frame carries the
// timer past both.
TEST_F(EffectHelpers, TheChainSpawnsEachEffectOnceAPeriodAtItsLocator) {
    GameObject* caller = engine.createObject("impact");
    caller->transform().setPosition({1, 0, 0});
    GameObject* locator = engine.createObject("ring point", caller);
    locator->transform().setLocalPosition({0, 2, 0});
    auto* chain = caller->addComponent<game::instantiateEffectCaller>();
    chain->timeLimit = 0.55f;
    chain->chainEffectList = {{{}, 0.0f, effect("flash"), &caller->transform()},
                              {{}, 0.2f, effect("ring"), &locator->transform()},
                              {{}, 0.9f, effect("never"), &caller->transform()}};
    frames(1); // timer 0.1
    ASSERT_EQ(Spawned::log.size(), 1u);
    frames(1); // 0.2
    ASSERT_EQ(Spawned::log.size(), 2u);
    EXPECT_EQ(Spawned::log[1].first, "ring");
    EXPECT_EQ(engine.find("ring")->transform().position(), glm::vec3(1, 2, 0));
    frames(4); // 0.6: past the period, the chain starts over
    EXPECT_EQ(Spawned::log.size(), 2u);
    frames(1); // 0.1 into the second period
    frames(1);
    ASSERT_EQ(Spawned::log.size(), 4u);
    EXPECT_EQ(Spawned::log[2].first, "flash");
    EXPECT_EQ(Spawned::log[3].first, "ring");

    chain->ResetTimers();
    engine.frame(1.0); // one long frame past the late entry and the period at once
    EXPECT_EQ(Spawned::log.back().first, "never");
}

// A copy of an effect with a chain spawns at its own locators, not the template's.
TEST_F(EffectHelpers, ACopiedChainSpawnsAtTheCopysLocator) {
    GameObject* t = engine.createTemplateRoot("impact");
    GameObject* locator = engine.createObject("point", t);
    locator->transform().setLocalPosition({0, 0, 1});
    auto* chain = t->addComponent<game::instantiateEffectCaller>();
    chain->timeLimit = 10;
    chain->chainEffectList = {{{}, 0.0f, effect("spark"), &locator->transform()}};
    engine.instantiate(*t, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    frames(1);
    ASSERT_EQ(Spawned::log.size(), 1u);
    EXPECT_EQ(engine.find("spark")->transform().position(), glm::vec3(5, 0, 1));
}

TEST_F(EffectHelpers, TheColourChangerRecoloursOnceOrEveryFrameAndOtherwiseLeavesTheSystems) {
    const Gradient red = Gradient::between({1, 0, 0, 1}, {1, 0, 0, 0});
    struct Case {
        bool once, keep;
        bool recolouredFirst, recolouredLater;
    };
    for (Case c : {Case{false, false, false, false}, Case{true, false, true, false},
                   Case{false, true, true, true}, Case{true, true, true, true}}) {
        GameObject* o = engine.createObject("fx");
        auto* a = o->addComponent<ParticleSystem>();
        auto* b = engine.createObject("fx child", o)->addComponent<ParticleSystem>();
        auto* changer = o->addComponent<game::particleColorChanger>();
        changer->colorChangeList = {{"embers", {a, b}, red}};
        changer->applyChanges = c.once;
        changer->Keep_applyChanges = c.keep;
        auto isRed = [](ParticleSystem* s) {
            return s->colorOverLifetime.evaluate(0.0f) == glm::vec4(1, 0, 0, 1);
        };
        frames(1);
        EXPECT_EQ(isRed(a) && isRed(b), c.recolouredFirst) << c.once << c.keep;
        EXPECT_FALSE(changer->applyChanges);
        a->setColorOverLifetime({});
        frames(1);
        EXPECT_EQ(isRed(a), c.recolouredLater) << c.once << c.keep;
        engine.destroyImmediate(o);
    }
}

class SoundResources : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> played;
    game::soundResources* sounds = nullptr;
    Slider* slider = nullptr;

    void SetUp() override {
        engine.addService(
            std::make_unique<AudioSystem>(std::make_unique<test_support::RecordingAudioDevice>(&played)));
        for (const char* name : {"Click", "coin"}) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            clip->samples.assign(4410, 0.1f);
            engine.resources().addAudioClip(std::string("sounds/") + name, clip);
        }
        GameObject* manager = engine.createObject("gameManage");
        sounds = manager->addComponent<game::soundResources>();
        GameObject* sliderObject = engine.createObject("EffectsSlider");
        sliderObject->addComponent<RectTransform>();
        slider = sliderObject->addComponent<Slider>();
        slider->setMaxValue(10);
        sounds->EffectsSlider = slider;
        engine.frame(1.0 / 60.0);
    }
    AudioSource* source() const { return sounds->gameObject().getComponent<AudioSource>(); }
};

TEST_F(SoundResources, PlaysAClipByNameOnASourceItAddsOnce) {
    sounds->play("Click");
    ASSERT_NE(source(), nullptr);
    sounds->play("coin");
    EXPECT_EQ(played, (std::vector<std::string>{"Click", "coin"}));
    EXPECT_EQ(sounds->gameObject().getComponents<AudioSource>().size(), 1u);
    EXPECT_EQ(source()->clip->name, "coin");
}

// A name without a clip logs "1" and plays nothing; the last clip is forgotten, so playing it again
// plays nothing either.
TEST_F(SoundResources, ANameWithoutAClipLogsOneAndPlaysNothing) {
    sounds->play("Click");
    played.clear();
    log::Capture capture;
    sounds->play("Fanfare");
    sounds->PlayAudioClip();
    EXPECT_TRUE(played.empty());
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0], "warning: 1");
}

// The slider sets the volume of the source once there is one; moved before the first sound it does
// nothing, and the source then plays at its default volume.
TEST_F(SoundResources, TheSliderSetsTheVolumeOnceASourceExists) {
    slider->setValue(3);
    sounds->zmena();
    EXPECT_EQ(source(), nullptr);
    sounds->play("Click");
    EXPECT_FLOAT_EQ(source()->volume, 1.0f);
    slider->setValue(4);
    sounds->zmena();
    EXPECT_FLOAT_EQ(source()->volume, 0.4f);
}

} // namespace

namespace {

// The game's own synthesised clips are there by name for it to play.
class ShippedSounds : public test_support::BattleFixture {};

TEST_F(ShippedSounds, EverySynthesisedEffectPlaysByItsName) {
    loadBattle();
    frames(1);
    auto* player = engine.createObject("player")->addComponent<game::soundResources>();
    sounds.clear();
    const std::vector<std::string> names = {"Click", "coin", "shot", "flame", "laser", "hit0"};
    for (const std::string& name : names)
        player->play(name);
    EXPECT_EQ(sounds, names);
}

} // namespace

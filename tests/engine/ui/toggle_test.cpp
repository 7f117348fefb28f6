// The toggle: a click flips it and tells its bindings the new state, its check mark shows the state,
// a quiet set tells nobody, and what the automation's click, the dump and a template copy see of it.
#include "support/ui_scene.h"

#include "engine/automation/json_dump.h"

using namespace uitest;

namespace {

// Each test starts with a toggle that is off, 40 units square at (100, 100), with a child image as
// its check mark and one listener that logs each notification as text. The tests drive it by
// pointer, by the event system's click or by its setters, then read back its state, the image's
// enabled flag or the log. No test clears the log, so an expected list holds every call since
// set-up.
struct ToggleScene : UiScene {
    Receiver* receiver = nullptr;
    Toggle* toggle = nullptr;
    Image* checkmark = nullptr;

    void SetUp() override {
        UiScene::SetUp();
        receiver = engine.createObject("Manager")->addComponent<Receiver>();
        GameObject* box = panel("ReducedMotion", nullptr, {100, 100}, {40, 40});
        toggle = box->addComponent<Toggle>();
        checkmark = panel("Checkmark", box, {8, 8}, {24, 24})->getComponent<Image>();
        // The image lies over the middle of the box, from 108 to 132 on both axes. Out of the hit
        // tests, it leaves a tap at (120, 120) to the box itself.
        checkmark->raycastTarget = false;
        toggle->checkmark = checkmark;
        toggle->onValueChanged.add(*receiver, "flag");
        // The first test expects the mark to be off already and runs no frame of its own before
        // looking.
        frames();
    }
};

TEST_F(ToggleScene, ATapFlipsItAndPassesTheNewStateToItsBindings) {
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(checkmark->enabled()) << "off shows no check mark";
    tap({120, 120});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(checkmark->enabled());
    tap({110, 130});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(checkmark->enabled());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"flag on", "flag off"}));
}

TEST_F(ToggleScene, OnlyAClickFlipsIt) {
    press({120, 120});
    release({300, 300}); // let go elsewhere: no click
    EXPECT_FALSE(toggle->isOn());
    tap({300, 300}); // beside it
    EXPECT_FALSE(toggle->isOn());
    toggle->interactable = false;
    tap({120, 120});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(events->click(toggle->gameObject())) << "a locked toggle ignores the automation too";
    // The empty log also rules out a flip there and back, which the state checks alone would miss.
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(ToggleScene, TheAutomationsClickFlipsItThroughItselfOrItsCheckMark) {
    ASSERT_TRUE(events->click(toggle->gameObject()));
    EXPECT_TRUE(toggle->isOn());
    // The image takes no pointer hits, but this click names an object instead of a screen point.
    ASSERT_TRUE(events->click(checkmark->gameObject())) << "a graphic inside clicks its control";
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"flag on", "flag off"}));
}

TEST_F(ToggleScene, SettingTheSameStateOrAQuietSetTellsNobody) {
    toggle->setIsOn(false);
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(checkmark->enabled()) << "a stored setting shows";
    // Already on from the quiet set, so there is no change to report.
    toggle->setIsOn(true);
    EXPECT_TRUE(receiver->calls.empty());
    // A real change must be heard, which proves the binding was live while the log stayed empty.
    toggle->setIsOn(false);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"flag off"}));
}

// Set while its object was inactive (a closed settings window), the check mark is right when it opens.
TEST_F(ToggleScene, TheCheckMarkFollowsAStateSetWhileHidden) {
    toggle->gameObject().setActive(false);
    toggle->setIsOnWithoutNotify(true);
    toggle->gameObject().setActive(true);
    frames();
    EXPECT_TRUE(checkmark->enabled());
}

TEST_F(ToggleScene, TheDumpShowsItsStateAndACopyKeepsItsOwnCheckMark) {
    toggle->setIsOnWithoutNotify(true);
    const std::string json = objectJson(toggle->gameObject(), false);
    EXPECT_NE(json.find(R"("isOn":true)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("checkmark":"Canvas/ReducedMotion/Checkmark")"), std::string::npos) << json;

    GameObject* copy = engine.instantiate(toggle->gameObject(), canvasObject);
    auto* copied = copy->getComponent<Toggle>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isOn());
    // The reference must point into the copied subtree, not back at the source's image.
    EXPECT_EQ(copied->checkmark.get(), copy->findChild("Checkmark")->getComponent<Image>());
    copied->setIsOn(false);
    EXPECT_FALSE(copy->findChild("Checkmark")->getComponent<Image>()->enabled());
    EXPECT_TRUE(checkmark->enabled()) << "the original's mark is its own";
}

} // namespace

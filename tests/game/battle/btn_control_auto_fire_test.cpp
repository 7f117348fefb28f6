// The auto-fire sub-button on real Bullet physics: a press with a free spot starts a run of its weapon,
// stops the button taking clicks, greys its label and counts the run down in "timeText" (minutes and
// seconds, truncated); at the first step with nothing left the button is hidden, clickable again with
// its label back, and the text empty. With every spot taken a press does nothing, and a press on a
// running button (which still reaches it) starts no second run.
#include "support/weapon_range.h"

#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "game/battle/auto_fire_cd.h"
#include "game/battle/btn_control.h"

#include <cmath>

namespace weapon_range {
namespace {

class AutoFireButton : public Range {
protected:
    std::vector<GameObject*> spots;
    GameObject* weaponButton = nullptr;
    GameObject* autoFireObject = nullptr;
    game::btncontrol* button = nullptr;
    Button* clickable = nullptr;
    Text* label = nullptr;
    Text* timeText = nullptr;

    void SetUp() override {
        Range::SetUp();
        for (glm::vec3 at : {glm::vec3{-1, 0, 3}, glm::vec3{1, 0, 3}, glm::vec3{0, 0, 4}}) {
            GameObject* spot = engine.createObject("autoFirePoint" + std::to_string(spots.size()));
            spot->transform().setPosition(at);
            spots.push_back(spot);
            manager->autoFirePoint.emplace_back(&spot->transform());
        }
        GameObject* gunRoot = gunTemplate(bulletTemplate(40), 0.2f, 40);
        gunRoot->addComponent<game::autoFireCD>();
        manager->atkObj = {gunRoot, gunRoot, gunRoot};
        manager->autoFireCD = 30;

        // Weapon 2's button as the template lays it out: the auto-fire sub-button with its label, and
        // the countdown text beside it.
        weaponButton = engine.createObject("weapon2");
        autoFireObject = engine.createObject("btnAutoFire", weaponButton);
        autoFireObject->setTag("btnAutoFire");
        clickable = autoFireObject->addComponent<Button>();
        button = autoFireObject->addComponent<game::btncontrol>();
        button->atkObjNum = 2;
        button->autoFireCD = 30;
        label = engine.createObject("Text", autoFireObject)->addComponent<Text>();
        label->text = "Auto Fire";
        timeText = engine.createObject("timeText", weaponButton)->addComponent<Text>();
        begin();
    }

    void press() { button->onPointerDown(PointerEvent{}); }
    std::vector<game::autoFireCD*> runs() { return engine.findObjectsOfType<game::autoFireCD>(); }

    // The game time from a press between frames to the first physics step after it, which reads the
    // countdown: a case that wants r seconds shown at that step gives the button r + this.
    double pressToFirstStep() {
        const double pressedAt = engine.time();
        press();
        steps(1);
        const double offset = engine.fixedTime() - pressedAt;
        EXPECT_EQ(button->remainingMilliseconds(),
                  std::llround((double(button->autoFireCD) - offset) * 1000));
        stopRun();
        return offset;
    }
    // Ends the run and the countdown at once, as if their time were up.
    void stopRun() {
        for (game::autoFireCD* run : runs())
            engine.destroy(&run->gameObject());
        for (GameObject* spot : spots)
            spot->setActive(true);
        button->autoDO = false;
        button->TurnOnAutoFireButton();
        autoFireObject->setActive(true);
        steps(1);
    }
};

TEST_F(AutoFireButton, APressStartsARunAndTheButtonCountsItDownInWholeSecondsTruncated) {
    const double offset = pressToFirstStep();
    struct Case {
        double remaining;
        const char* shown;
    };
    for (const Case& c : {Case{29.98, "00:29"}, Case{9.8, "00:09"}, Case{75.4, "01:15"},
                          Case{59.9996, "01:00"}, Case{0.4, "00:00"}}) {
        SCOPED_TRACE(c.shown);
        button->autoFireCD = float(c.remaining + offset);
        press();
        EXPECT_TRUE(button->autoDO);
        ASSERT_EQ(runs().size(), 1u) << "the press put a copy of weapon 2 on a spot";
        EXPECT_FALSE(spots[0]->activeSelf());
        EXPECT_FALSE(clickable->interactable) << "a running button takes no clicks";
        EXPECT_FALSE(label->enabled()) << "and its label is greyed out";
        steps(1);
        EXPECT_EQ(timeText->text, c.shown);
        EXPECT_TRUE(autoFireObject->activeSelf());
        stopRun();
    }
}

TEST_F(AutoFireButton, AtTheFirstStepWithNoTimeLeftTheButtonIsHiddenAndClickableAgain) {
    const double offset = pressToFirstStep();
    // Two steps and a little less of the run left at the first reading: the third reading finds a
    // tenth of a millisecond too little.
    button->autoFireCD = float(offset + 2.0 / 60.0 - 1e-4);
    press();
    steps(1);
    EXPECT_EQ(timeText->text, "00:00");
    steps(1);
    EXPECT_TRUE(autoFireObject->activeSelf()) << "not hidden while time is left";
    EXPECT_EQ(timeText->text, "00:00");
    steps(1);
    EXPECT_FALSE(autoFireObject->activeSelf()) << "hidden at the first step with 0 or less left";
    EXPECT_EQ(timeText->text, "");
    EXPECT_FALSE(button->autoDO);
    EXPECT_TRUE(clickable->interactable);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text, "Auto Fire");
    EXPECT_LE(double(button->remainingMilliseconds()), 0.0);
}

// The press reaches the sub-button whether or not its Button takes clicks: a running button is pressed
// again to no effect, so that a weapon has one run at a time and its countdown goes on.
TEST_F(AutoFireButton, ASecondPressOnARunningButtonStartsNoSecondRun) {
    press();
    steps(60);
    const int64_t left = button->remainingMilliseconds();
    press();
    steps(1);
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_TRUE(spots[1]->activeSelf()) << "the next spot stays free";
    EXPECT_LT(button->remainingMilliseconds(), left) << "the countdown was not started over";
}

TEST_F(AutoFireButton, WithEverySpotTakenAPressDoesNothing) {
    for (GameObject* spot : spots)
        spot->setActive(false);
    press();
    steps(2);
    EXPECT_FALSE(button->autoDO);
    EXPECT_TRUE(runs().empty());
    EXPECT_TRUE(clickable->interactable);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(timeText->text, "") << "no countdown";
    EXPECT_TRUE(autoFireObject->activeSelf());
}

} // namespace
} // namespace weapon_range

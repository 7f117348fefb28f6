// The weapon selector on a desktop: Tab opens and closes it, Page Up / Page Down and the wheel press
// the page buttons while they are shown, and the number keys press the attack buttons of the page
// shown, never an unlock. A game controller's Start, shoulders and triggers do the same for opening,
// switching lists and paging. Each control here writes down its presses, so a test sees exactly what a
// key or a turn of the wheel pressed.
#include "support/ui_scene.h"

#include "game/battle/game_manage.h"
#include "game/battle/selector_keys.h"
#include "game/battle/selector_wheel.h"
#include "game/core/tags.h"

using namespace uitest;

namespace {

class SelectorInput : public UiScene {
protected:
    Receiver* pressed = nullptr;
    game::gameManage* manager = nullptr;
    GameObject* open = nullptr;
    GameObject* selector = nullptr;
    GameObject* list = nullptr;
    std::vector<GameObject*> weapons;

    void SetUp() override {
        UiScene::SetUp();
        GameObject* managerObject = engine.createObject("gameManage");
        managerObject->setTag(game::tags::gameManage);
        manager = managerObject->addComponent<game::gameManage>();
        pressed = managerObject->addComponent<Receiver>();

        open = &pressedButton("ShowWeaponsSelector", nullptr, {20, 640}, {200, 60}, "open");
        selector = panel("WeaponsSelector", nullptr, {80, 100}, {1100, 520});
        list = rect("WeaponCategories0", selector, {70, 90}, {980, 400});
        list->addComponent<Image>()->color = glm::vec4(0.0f);
        list->addComponent<game::selectorWheel>();
        // Twelve weapons a page: the 13th waits on the second page.
        for (int i = 0; i < 13; ++i) {
            GameObject* w = rect(("weapon" + std::to_string(i)).c_str(), list,
                                 {float(i % 6) * 160, float((i / 6) % 2) * 200}, {150, 190});
            pressedButton("btnAtkObj", w, {0, 0}, {150, 130}, "attack " + std::to_string(i));
            GameObject& unlock =
                pressedButton("btnUnlock", w, {0, 0}, {150, 130}, "unlock " + std::to_string(i));
            unlock.setActive(i == 2); // weapon 2 is locked
            w->setActive(i < 12);
            weapons.push_back(w);
        }
        manager->WeaponCategories = {list};
        manager->NextButton = &pressedButton("NextPage", selector, {1050, 200}, {50, 150}, "next");
        manager->PrevButton = &pressedButton("PrevPage", selector, {0, 200}, {50, 150}, "prev");
        manager->WeaponsSelector = selector;
        selector->setActive(false);

        canvasObject->addComponent<game::selectorKeys>()->openButton = open;
        frames();
    }

    // A button whose click writes `what` down.
    GameObject& pressedButton(const char* name, GameObject* parent, glm::vec2 at, glm::vec2 size,
                              std::string what) {
        Button* b = button(name, parent, at, size);
        b->onClick.add(*pressed, "label", what);
        return b->gameObject();
    }
    void key(const char* name) {
        input->queueKey(name, true);
        frames();
        input->queueKey(name, false);
        frames();
    }
    void pad(PadButton b) {
        input->queuePadButton(b, true);
        frames();
        input->queuePadButton(b, false);
        frames();
    }
    void turn(glm::vec2 at, float notches) {
        input->queuePointer(PointerAction::Move, at);
        input->queueScroll(notches);
        frames();
    }
    std::vector<std::string> calls() {
        std::vector<std::string> c = pressed->calls;
        pressed->calls.clear();
        return c;
    }
    void showSelector() {
        selector->setActive(true);
        open->setActive(false);
    }
};

TEST_F(SelectorInput, TabOpensThroughTheOpenButtonAndClosesTheSelector) {
    key("tab");
    EXPECT_EQ(calls(), (std::vector<std::string>{"label open"}));
    showSelector(); // what the open button's binding does
    key("tab");
    EXPECT_FALSE(selector->activeSelf());
    EXPECT_TRUE(calls().empty());
}

TEST_F(SelectorInput, NumberKeysPressTheAttackButtonsOfThePageShownAndNeverAnUnlock) {
    key("1");
    EXPECT_TRUE(calls().empty()) << "the selector is closed";
    showSelector();
    for (const char* k : {"1", "3", "0", "2"})
        key(k);
    // "3" is weapon 2, locked: its attack button lies under the unlock button, and a key spends nothing.
    EXPECT_EQ(calls(), (std::vector<std::string>{"label attack 0", "label attack 9", "label attack 1"}));

    // On the second page the keys count from its first shown button.
    for (int i = 0; i < 12; ++i)
        weapons[size_t(i)]->setActive(false);
    weapons[12]->setActive(true);
    key("1");
    key("2");
    EXPECT_EQ(calls(), (std::vector<std::string>{"label attack 12"}));
}

TEST_F(SelectorInput, PageKeysAndTheWheelPressOnlyThePageButtonsThatAreShown) {
    showSelector();
    manager->PrevButton->setActive(false);
    key("pageup");
    key("pagedown");
    EXPECT_EQ(calls(), (std::vector<std::string>{"label next"}));

    const glm::vec2 overAButton{240, 260}, overTheGap{80 + 70 + 975, 100 + 90 + 395};
    turn(overAButton, -1);  // toward the player: the next page
    turn(overTheGap, 0.5f); // a touchpad's half notch away: nothing yet
    turn(overTheGap, 0.5f); // the second half: the page before, but it has no button
    manager->PrevButton->setActive(true);
    turn(overAButton, 2); // two notches back
    turn({640, 40}, -1);  // over nothing of the list
    EXPECT_EQ(calls(), (std::vector<std::string>{"label next", "label prev", "label prev"}));

    turn(overAButton, 0.6f);
    turn(overAButton, -0.6f); // a turn the other way starts afresh
    turn(overAButton, 0.6f);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SelectorInput, StartOpensTheShouldersGoRoundTheListsAndTheTriggersPageWhileItIsOpen) {
    GameObject* guns = rect("WeaponCategories1", selector, {70, 90}, {980, 400});
    GameObject* items = rect("WeaponCategories2", selector, {70, 90}, {980, 400});
    guns->setActive(false);
    items->setActive(false);
    manager->WeaponCategories = {list, guns, items};
    auto* keys = canvasObject->getComponent<game::selectorKeys>();
    for (int i = 0; i < 3; ++i)
        keys->tabs.emplace_back(&pressedButton(("ShowList" + std::to_string(i)).c_str(), selector,
                                               {24 + float(i) * 210, 18}, {200, 56},
                                               "tab " + std::to_string(i)));

    for (PadButton b :
         {PadButton::RightShoulder, PadButton::LeftShoulder, PadButton::RightTrigger, PadButton::LeftTrigger})
        pad(b);
    EXPECT_TRUE(calls().empty()) << "the selector is closed: nothing to switch or page";
    pad(PadButton::Start);
    EXPECT_EQ(calls(), (std::vector<std::string>{"label open"}));

    showSelector();
    manager->PrevButton->setActive(false);
    pad(PadButton::RightShoulder);
    pad(PadButton::LeftShoulder); // from the first list, round to the last
    list->setActive(false);       // what the last tab's binding does
    items->setActive(true);
    pad(PadButton::RightShoulder); // from the last, round to the first
    pad(PadButton::RightTrigger);
    pad(PadButton::LeftTrigger); // no page before: its button is hidden
    EXPECT_EQ(calls(), (std::vector<std::string>{"label tab 1", "label tab 2", "label tab 0", "label next"}));
    pad(PadButton::Start);
    EXPECT_FALSE(selector->activeSelf());
}

} // namespace

// Keys to buttons: one press of a key presses the button of the topmost active shortcut for it, in
// the order the player sees the UI, and nothing below it, even when the topmost cannot press its
// button yet.
#include "support/ui_scene.h"

#include "engine/ui/key_shortcut.h"

using namespace uitest;

namespace {

struct Shortcuts : UiScene {
    Receiver* receiver = nullptr;

    void SetUp() override {
        UiScene::SetUp();
        receiver = engine.createObject("Manager")->addComponent<Receiver>();
    }

    // A window whose "Close" button hides it and writes its name down; Escape presses that button.
    GameObject* window(const char* name, GameObject* parent = nullptr, const char* key = "escape") {
        GameObject* w = panel(name, parent, {0, 0}, {400, 300});
        Button* close = button("Close", w, {10, 10}, {50, 50});
        close->onClick.add(*receiver, "label", std::string(name));
        close->onClick.add(w->transform(), "setActive", false);
        auto* shortcut = w->addComponent<KeyShortcut>();
        shortcut->key = key;
        shortcut->target = close;
        return w;
    }

    void key(const char* name) {
        input->queueKey(name, true);
        frames();
        input->queueKey(name, false);
        frames();
    }
    std::vector<std::string> closed() const {
        std::vector<std::string> names;
        for (const std::string& call : receiver->calls)
            names.push_back(call.substr(std::string("label ").size()));
        return names;
    }
};

TEST_F(Shortcuts, EachPressClosesOnlyTheTopWindow) {
    GameObject* settings = window("Settings");
    GameObject* rate = window("RateWindow"); // a later sibling: drawn over Settings
    frames();
    key("escape");
    EXPECT_EQ(closed(), std::vector<std::string>{"RateWindow"});
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_FALSE(rate->activeSelf());
    key("escape");
    EXPECT_EQ(closed(), (std::vector<std::string>{"RateWindow", "Settings"}));
    key("escape");
    EXPECT_EQ(closed().size(), 2u) << "nothing left to close";
}

// What is on top: a higher sortingOrder over a later canvas, a child over its parent, any canvas over a
// shortcut outside every canvas; hidden trees take no part.
TEST_F(Shortcuts, TheTopmostIsWhatThePlayerSeesOnTop) {
    GameObject* outside = engine.createObject("Outside");
    auto* loose = outside->addComponent<KeyShortcut>();
    loose->target = button("OutsideButton", nullptr, {0, 0}, {1, 1});
    loose->target->onClick.add(*receiver, "label", std::string("Outside"));

    GameObject* screen = window("Screen"); // on the canvas of order 0
    GameObject* selector = window("Selector", screen);
    GameObject* popups = makeCanvas("Popups", 10);
    GameObject* card = window("Card", popups);
    GameObject* later = makeCanvas("Later", 0); // after the first canvas, under the popups
    window("Later", later);
    GameObject* hiddenCanvas = makeCanvas("Hidden", 20);
    window("HiddenCanvas", hiddenCanvas);
    hiddenCanvas->getComponent<Canvas>()->setEnabled(false);
    GameObject* inactive = window("Inactive", nullptr);
    inactive->setActive(false);
    frames();

    for (const char* expected : {"Card", "Later", "Selector", "Screen", "Outside"}) {
        const size_t before = closed().size();
        key("escape");
        ASSERT_EQ(closed().size(), before + 1) << "one a press";
        EXPECT_EQ(closed().back(), expected);
    }
    EXPECT_FALSE(card->activeSelf());
    EXPECT_FALSE(selector->activeSelf());
}

TEST_F(Shortcuts, ATopShortcutWhoseButtonCannotBePressedYetStillTakesTheKey) {
    GameObject* battle = window("Battle");
    GameObject* popups = makeCanvas("Popups", 100);
    GameObject* card = window("Card", popups);
    GameObject* close = card->findChild("Close");
    close->setActive(false); // the card's close button appears later
    frames();
    key("escape");
    EXPECT_TRUE(closed().empty()) << "the screen behind the card keeps going";
    EXPECT_TRUE(card->activeSelf());
    close->getComponent<Button>()->interactable = false;
    close->setActive(true);
    key("escape");
    EXPECT_TRUE(closed().empty()) << "a locked button too";
    close->getComponent<Button>()->interactable = true;
    key("escape");
    EXPECT_EQ(closed(), std::vector<std::string>{"Card"});
    key("escape");
    EXPECT_EQ(closed(), (std::vector<std::string>{"Card", "Battle"}));
    EXPECT_FALSE(battle->activeSelf());
}

TEST_F(Shortcuts, EachKeyHasItsOwnTopAndAHeldKeyPressesOnce) {
    window("Settings", nullptr, "escape");
    window("Help", nullptr, "f1"); // above Settings, but for another key
    frames();
    input->queueKey("escape", true);
    input->queueKey("f1", true);
    frames();
    EXPECT_EQ(closed(), (std::vector<std::string>{"Help", "Settings"}));
    GameObject* again = window("Again");
    frames(5); // escape still held
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(closed().size(), 2u);
}

} // namespace

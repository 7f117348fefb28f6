// Escape in the menu scene as built for the game: each panel that opens from the main menu closes on
// Escape back to the main menu, one panel a press, the top one first; with only the main menu up,
// Escape changes nothing.
#include "content/catalogue/accessory_catalogue.h"
#include "content/scenes/menu_scene.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace engine;

struct MenuEscape : ::testing::Test {
    Engine engine;
    Input* input = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        auto in = std::make_unique<Input>(engine);
        input = in.get();
        engine.addService(std::move(in));
        auto es = std::make_unique<EventSystem>(engine);
        events = es.get();
        engine.addService(std::move(es));
        auto catalogue = content::loadAccessoryCatalogue(content::accessoryCataloguePath());
        ASSERT_TRUE(std::holds_alternative<content::AccessoryCatalogue>(catalogue));
        engine.registerScene("charSelect", [accessories = std::get<content::AccessoryCatalogue>(catalogue)](
                                               Engine& e) { content::buildMenuScene(e, accessories); });
        engine.loadScene("charSelect");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60.0);
    }
    void escape() {
        input->queueKey("escape", true);
        frames(1);
        input->queueKey("escape", false);
        frames(1);
    }
    bool shown(const char* name) {
        GameObject* o = engine.find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeSelf();
    }
    // The panels that can be up; the main menu is checked apart.
    std::vector<std::string> openPanels() {
        std::vector<std::string> open;
        for (const char* name :
             {"Settings", "RateWindow", "LootMenu", "CharSelect0", "CharSelect1", "CharSelect2"})
            if (shown(name)) open.emplace_back(name);
        return open;
    }
    void click(const char* path) {
        GameObject* o = engine.find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(events->click(*o)) << path;
        frames(1);
    }
};

TEST_F(MenuEscape, EachPanelClosesOnEscapeBackToTheMainMenu) {
    struct Case {
        const char* panel;
        const char* opener; // the control that opens it; none where the shop's pages switch screens
    };
    for (Case c : {Case{"Settings", "ShowSettings"}, Case{"RateWindow", "OpenRateWindow"},
                   Case{"LootMenu", "OpenLootMenu"}, Case{"CharSelect0", "ShowCharSelect"},
                   Case{"CharSelect1", nullptr}, Case{"CharSelect2", nullptr}}) {
        SCOPED_TRACE(c.panel);
        if (c.opener) {
            click(c.opener);
        } else {
            // As the shop's page buttons leave it: that screen alone, the main menu hidden.
            engine.find("Menu")->setActive(false);
            engine.find(c.panel, true)->setActive(true);
            frames(1);
        }
        ASSERT_EQ(openPanels(), std::vector<std::string>{c.panel});
        escape();
        EXPECT_TRUE(openPanels().empty());
        EXPECT_TRUE(shown("Menu"));
    }
}

TEST_F(MenuEscape, OnePanelAPressTheTopOneFirst) {
    click("OpenLootMenu");
    click("OpenRateWindow"); // the automation reaches it under the loot box panel; the rating window opens on
                             // top
    ASSERT_EQ(openPanels(), (std::vector<std::string>{"RateWindow", "LootMenu"}));
    escape();
    EXPECT_EQ(openPanels(), std::vector<std::string>{"LootMenu"});
    escape();
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(shown("Menu"));
    escape(); // the main menu alone: nothing to close, nothing to leave
    EXPECT_TRUE(shown("Menu"));
    EXPECT_TRUE(openPanels().empty());
    EXPECT_EQ(engine.sceneName(), "charSelect");
}

} // namespace

// At every interface size, on the screens the text-fit tests use and on a 4:3 and a 21:9 one, the real
// menu and battle keep their panels on the screen and apart: each control of the main menu, of the
// shop's screens, of the loot box's view and of the battle's top bar lies inside the screen and clear
// of its neighbours, and
// the windows that open over them (settings, rating, loot boxes, the weapon selector) stay inside it
// and off the controls they must leave free.
#include "support/battle_fixture.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_size.h"

#include <string>
#include <vector>

using namespace engine;
using test_support::BattleFixture;

namespace {

constexpr float kSlack = 0.5f; // pixels: rects are placed at fractions of one

bool overlap(const Rect& a, const Rect& b) {
    return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack && a.y + a.height > b.y + kSlack &&
           b.y + b.height > a.y + kSlack;
}

std::string describe(const Rect& r) {
    return "[" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
}

class UiScaleLayout : public BattleFixture {
protected:
    Rect screen() const { return {0, 0, float(engine.screenSize().x), float(engine.screenSize().y)}; }

    Rect rectOf(const std::string& path) {
        GameObject* o = engine.find(path, true);
        EXPECT_NE(o, nullptr) << path;
        auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
        return rt ? rt->screenRect() : Rect{};
    }

    void expectInside(const std::string& what, const Rect& r) {
        const Rect s = screen();
        EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= s.width + kSlack &&
                    r.y + r.height <= s.height + kSlack)
            << what << " " << describe(r) << " runs off the screen";
    }

    // The active controls right under `panel`: each inside the screen, no two overlapping.
    void expectControlsWholeAndApart(const std::string& panel) {
        GameObject* p = engine.find(panel, true);
        ASSERT_NE(p, nullptr) << panel;
        ASSERT_TRUE(p->activeInHierarchy()) << panel;
        std::vector<std::pair<std::string, Rect>> controls;
        for (const auto& child : p->children()) {
            auto* rt = child->getComponent<RectTransform>();
            if (!rt || !child->activeSelf()) continue;
            controls.emplace_back(child->name(), rt->screenRect());
        }
        EXPECT_GE(controls.size(), 3u) << panel;
        for (size_t i = 0; i < controls.size(); ++i) {
            expectInside(panel + "/" + controls[i].first, controls[i].second);
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(controls[i].second, controls[j].second))
                    << panel << ": " << controls[i].first << " " << describe(controls[i].second) << " and "
                    << controls[j].first << " " << describe(controls[j].second);
        }
    }

    void click(const std::string& path) {
        GameObject* o = engine.find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<Button>()->onClick.invoke();
        frames(2);
    }

    template <class Check> void atEverySize(Check check) {
        for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(854, 480), glm::ivec2(1920, 1080),
                                glm::ivec2(1024, 768), glm::ivec2(2560, 1080)})
            for (int ui = 0; ui < game::ui_size::kCount; ++ui) {
                SCOPED_TRACE("screen " + std::to_string(size.x) + "x" + std::to_string(size.y) + ", size " +
                             std::to_string(ui));
                engine.setScreenSize(size);
                setUiScale(game::ui_size::kMultipliers[ui]);
                check();
            }
    }
};

TEST_F(UiScaleLayout, TheMenuItsShopAndItsWindowsStayOnTheScreenAndApart) {
    atEverySize([&] {
        engine.loadScene("charSelect");
        frames(2);
        expectControlsWholeAndApart("Menu");
        const Rect play = rectOf("Menu/btnPlay");

        click("OpenRateWindow");
        const Rect rate = rectOf("RateWindow");
        expectInside("RateWindow", rate);
        for (const char* beside : {"Menu/ShowCharSelect", "Menu/OpenLootMenu", "Menu/ShowSettings",
                                   "Menu/OpenRateWindow", "Menu/OpenShowcase", "Menu/btnPlay"})
            EXPECT_FALSE(overlap(rate, rectOf(beside))) << "the rating window hides part of " << beside;
        click("CloseRateWindow");

        click("OpenLootMenu");
        const Rect loot = rectOf("LootMenu");
        expectInside("LootMenu", loot);
        EXPECT_FALSE(overlap(loot, play)) << "the loot boxes hide part of Play";
        click("LootMenu/ShowMenu");

        click("ShowSettings");
        expectInside("Settings", rectOf("Settings"));
        click("Settings/ShowMenu");

        // The loot box's view with everything it shows once the box has opened and Info is pressed.
        GameObject* view = engine.find("LootBoxChoose", true);
        ASSERT_NE(view, nullptr);
        view->setActive(true);
        for (const char* shown : {"SelectionInfo", "Info", "GetBackToCharSelect"})
            engine.find(std::string("LootBoxChoose/") + shown, true)->setActive(true);
        frames(1);
        expectControlsWholeAndApart("LootBoxChoose");
        view->setActive(false);

        for (const char* screen : {"CharSelect0", "CharSelect1", "CharSelect2"}) {
            SCOPED_TRACE(screen);
            click("ShowCharSelect");
            // The arrows lead from the first screen on to the one asked for.
            if (std::string(screen) != "CharSelect0") click("NextSceenType1");
            if (std::string(screen) == "CharSelect2") click("NextSceenType2");
            expectControlsWholeAndApart(screen);
            click(std::string(screen) + "/ShowMenu");
        }
    });
}

TEST_F(UiScaleLayout, TheBattlesTopBarAndWeaponSelectorStayOnTheScreenAndApart) {
    atEverySize([&] {
        loadBattle();
        frames(40); // past the start delay
        const Rect counter = rectOf("CoinCounter"), home = rectOf("btnCharSelect"),
                   open = rectOf("ShowWeaponsSelector");
        expectInside("CoinCounter", counter);
        expectInside("btnCharSelect", home);
        expectInside("ShowWeaponsSelector", open);
        EXPECT_FALSE(overlap(counter, home));
        click("ShowWeaponsSelector");
        const Rect selector = rectOf("WeaponsSelector");
        expectInside("WeaponsSelector", selector);
        EXPECT_FALSE(overlap(selector, counter)) << "the selector hides part of the coin counter";
        EXPECT_FALSE(overlap(selector, home)) << "the selector hides part of the menu button";
    });
}

} // namespace

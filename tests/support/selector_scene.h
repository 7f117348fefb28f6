// A small battle scene with only what the weapon selector needs: the manager and the pointer control
// on the object tagged "gameManage", one weapon template per given category (a gun's with its
// auto-fire timer), three auto-fire spots, the four lists (Weapon, Gun, Item, Special) inside a hidden
// selector panel, the page buttons, both unlock panels, the coin counter, and a weapon button template
// of the exact shape the buttons are built from.
#pragma once

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/auto_fire_cd.h"
#include "game/battle/btn_control.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"
#include "game/battle/shop_list.h"
#include "game/battle/weapon_button.h"
#include "game/core/tags.h"
#include "game/weapons/weapon_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test_support {

class SelectorScene : public ::testing::Test {
protected:
    using Category = game::WeaponCategory;
    engine::Engine engine;
    game::gameManage* gm = nullptr;
    game::control* pointer = nullptr;

    void SetUp() override {
        engine.setFixedDeltaTime(1.0 / 60.0);
        engine.addService(std::make_unique<engine::Input>(engine));
        engine.addService(std::make_unique<engine::EventSystem>(engine));
    }

    // One weapon per entry, by index; weapon i costs prices[i], or 100 × i when no prices are given.
    // The scene starts and runs one frame; the selector is still closed.
    void build(std::vector<Category> categories, std::vector<int> prices = {}) {
        if (prices.empty())
            for (size_t i = 0; i < categories.size(); ++i)
                prices.push_back(int(i) * 100);
        engine.registerScene("selector",
                             [categories, prices](engine::Engine& e) { buildScene(e, categories, prices); });
        engine.loadScene("selector");
        gm = engine.findObjectOfType<game::gameManage>();
        pointer = engine.findObjectOfType<game::control>();
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60.0);
    }

    // Opens the selector as its button does and runs a frame, so that the buttons shown start.
    void openSelector() {
        gm->ShowWeaponsSelector(engine.find("ShowWeaponsSelector", true));
        frames(1);
    }
    void showList(int category) {
        gm->ShowList(list(category)->gameObject());
        frames(1);
    }

    game::ShopList* list(int category) {
        return gm->WeaponCategories.at(size_t(category))->getComponent<game::ShopList>();
    }
    engine::GameObject* weaponButton(int weapon) {
        return engine.find("weapon" + std::to_string(weapon), true);
    }
    engine::GameObject* part(int weapon, const char* name) {
        engine::GameObject* b = weaponButton(weapon);
        engine::GameObject* p = b ? b->findChild(name) : nullptr;
        return p && !p->isDestroyPending() ? p : nullptr;
    }
    // On screen: active in the hierarchy, so inside the open selector and the list shown.
    bool shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    bool shown(int weapon, const char* name) { return shown(part(weapon, name)); }
    bool shown(const char* path) { return shown(engine.find(path, true)); }

    // A click on a sub-button as a player's would be: down, up and click through the event system.
    void press(int weapon, const char* name) {
        engine::GameObject* p = part(weapon, name);
        ASSERT_TRUE(p) << "weapon" << weapon << "/" << name;
        ASSERT_TRUE(engine.service<engine::EventSystem>()->click(*p)) << "weapon" << weapon << "/" << name;
        frames(1);
    }
    glm::vec4 attackColor(int weapon) {
        return part(weapon, "btnAtkObj")->getComponent<engine::Image>()->color;
    }
    std::string counter() { return engine.find("coinText", true)->getComponent<engine::Text>()->text; }

    // The positions, in the list's own order, of the buttons that are switched on.
    std::vector<int> activePositions(int category) {
        std::vector<int> out;
        engine::GameObject& l = list(category)->gameObject();
        for (size_t i = 0; i < l.childCount(); ++i)
            if (l.child(i)->activeSelf()) out.push_back(int(i));
        return out;
    }
    static std::vector<int> range(int from, int to) { // [from, to)
        std::vector<int> out;
        for (int i = from; i < to; ++i)
            out.push_back(i);
        return out;
    }

private:
    static engine::GameObject* rect(engine::Engine& e, const char* name, engine::GameObject* parent) {
        engine::GameObject* o = e.createObject(name, parent);
        o->addComponent<engine::RectTransform>();
        return o;
    }

    static engine::GameObject* buildButtonTemplate(engine::Engine& e) {
        using namespace engine;
        GameObject* btn = e.createTemplateRoot("btn");
        btn->addComponent<RectTransform>();
        GameObject* attack = rect(e, "btnAtkObj", btn);
        attack->setTag(game::tags::btnAtkObj);
        attack->addComponent<Image>();
        attack->addComponent<Button>();
        attack->addComponent<game::btncontrol>();
        rect(e, "Icon", attack)->addComponent<Image>();
        GameObject* unlock = rect(e, "btnUnlock", btn);
        unlock->addComponent<Image>();
        unlock->addComponent<Button>();
        unlock->addComponent<game::btncontrol>();
        rect(e, "piece", unlock)->addComponent<Text>();
        GameObject* autoFire = rect(e, "btnAutoFire", btn);
        autoFire->setTag(game::tags::btnAutoFire);
        autoFire->addComponent<Image>();
        autoFire->addComponent<Button>();
        autoFire->addComponent<game::btncontrol>();
        rect(e, "Text", autoFire)->addComponent<Text>()->text = "Auto fire";
        rect(e, "timeText", btn)->addComponent<Text>();
        auto* button = btn->addComponent<game::WeaponButton>();
        button->ButtonAttack = attack;
        button->ButtonUnlock = unlock;
        button->ButtonAutoFire = autoFire;
        return btn;
    }

    static void buildScene(engine::Engine& e, const std::vector<Category>& categories,
                           const std::vector<int>& prices) {
        using namespace engine;
        GameObject* managerObject = e.createObject("gameManage");
        managerObject->setTag(game::tags::gameManage);
        auto* manager = managerObject->addComponent<game::gameManage>();
        managerObject->addComponent<game::control>();
        manager->charObj.emplace_back(e.createObject("Dummy"));
        for (size_t i = 0; i < categories.size(); ++i) {
            GameObject* weapon = e.createTemplateRoot("weaponTemplate" + std::to_string(i));
            weapon->addComponent<game::WeaponItem>()->Category = categories[i];
            if (categories[i] == Category::Gun) weapon->addComponent<game::autoFireCD>();
            manager->atkObj.emplace_back(weapon);
            manager->atkObjPiece.push_back(prices.at(i));
            manager->wqImage.push_back(
                std::make_shared<Sprite>("icon" + std::to_string(i), glm::ivec2{64, 64}));
        }
        for (int s = 0; s < 3; ++s)
            manager->autoFirePoint.emplace_back(
                &e.createObject("autoFirePoint" + std::to_string(s))->transform());
        manager->btn = buildButtonTemplate(e);
        manager->autoFireCD = 30;

        GameObject* canvas = e.createObject("Canvas");
        canvas->addComponent<Canvas>();
        manager->coinText = rect(e, "coinText", canvas)->addComponent<Text>();
        GameObject* selector = rect(e, "WeaponsSelector", canvas);
        selector->setActive(false);
        manager->WeaponsSelector = selector;
        for (int c = 0; c < 4; ++c) {
            GameObject* l = rect(e, ("WeaponCategories" + std::to_string(c)).c_str(), selector);
            auto* shop = l->addComponent<game::ShopList>();
            shop->ItemsCategory = Category(c);
            shop->PageIndex = 0; // as the scene sets it
            l->setActive(c == 0);
            manager->WeaponCategories.emplace_back(l);
        }
        manager->NextButton = rect(e, "NextPage", selector);
        manager->PrevButton = rect(e, "PrevPage", selector);
        rect(e, "ShowWeaponsSelector", canvas)->addComponent<Button>();
        GameObject* noMoney = rect(e, "noMoneyUI", canvas);
        rect(e, "Text", noMoney)->addComponent<Text>();
        noMoney->setActive(false);
        manager->noMoneyUI = noMoney;
        GameObject* got = rect(e, "getAtkObjUI", canvas);
        rect(e, "Image", got)->addComponent<Image>();
        got->setActive(false);
        manager->getAtkObjUI = got;
    }
};

} // namespace test_support

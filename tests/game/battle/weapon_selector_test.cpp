// The weapon selector: the buttons built per weapon into their category's list, paging twelve at a
// time, the tabs, the selection of a weapon and which auto-fire sub-buttons are on screen.
#include "support/selector_scene.h"

using namespace engine;
using test_support::SelectorScene;

namespace {

using Category = game::WeaponCategory;

class WeaponSelector : public SelectorScene {
protected:
    // `guns` Gun weapons after a first Weapon (weapon 0), so the Gun list holds exactly `guns` buttons.
    void buildGuns(int guns) {
        std::vector<Category> c{Category::Weapon};
        c.insert(c.end(), size_t(guns), Category::Gun);
        build(c);
        openSelector();
        showList(1);
    }
    bool nextShown() { return gm->NextButton->activeSelf(); }
    bool prevShown() { return gm->PrevButton->activeSelf(); }
};

TEST_F(WeaponSelector, EachWeaponGetsAButtonInItsCategorysList) {
    build({Category::Weapon, Category::Gun, Category::Item, Category::Special, Category::Gun});
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        GameObject* b = weaponButton(i);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->transform().localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
        const int category = int(gm->atkObj[size_t(i)]->getComponent<game::WeaponItem>()->Category);
        EXPECT_EQ(b->parent(), &list(category)->gameObject());
        EXPECT_EQ(b->child(0)->name(), "btnAtkObj");
        auto icon = b->child(0)->child(0)->getComponent<Image>()->sprite;
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->name, "icon" + std::to_string(i));
    }
    EXPECT_EQ(list(1)->ItemsCount, 2);
    EXPECT_EQ(list(0)->ItemsCount, 1);
    // Only guns keep the auto-fire sub-button; every sub-button knows its weapon.
    EXPECT_TRUE(part(1, "btnAutoFire"));
    EXPECT_TRUE(part(4, "btnAutoFire"));
    EXPECT_FALSE(part(2, "btnAutoFire"));
    EXPECT_FALSE(part(3, "btnAutoFire"));
    EXPECT_EQ(part(4, "btnUnlock")->getComponent<game::btncontrol>()->unlockPiece, 400);
    EXPECT_EQ(part(4, "btnAutoFire")->getComponent<game::btncontrol>()->autoFireCD, 30.0f);
    EXPECT_EQ(part(4, "btnAtkObj")->getComponent<game::btncontrol>()->atkObjNum, 4);
}

TEST_F(WeaponSelector, AnEmptyWeaponEntryGetsNoButtonAndTheOthersKeepTheirIndexes) {
    build({Category::Weapon, Category::Gun, Category::Gun});
    // The start-up already ran; a second build with a hole in the list shows the rule.
    gm->atkObj[1] = {};
    gm->BuyAllItems();
    frames(1);
    EXPECT_FALSE(weaponButton(1));
    ASSERT_TRUE(weaponButton(2));
    EXPECT_EQ(part(2, "btnAtkObj")->getComponent<game::btncontrol>()->atkObjNum, 2);
    EXPECT_EQ(list(1)->ItemsCount, 1);
}

TEST_F(WeaponSelector, AWeaponWithoutAListKeepsItsButtonOutsideTheLists) {
    build({Category::Weapon, Category::Gun});
    gm->WeaponCategories.resize(1); // no Gun list
    gm->BuyAllItems();
    frames(1);
    GameObject* b = weaponButton(1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_TRUE(b->activeSelf());
    // Rebuilding again makes one button of it, not two.
    gm->BuyAllItems();
    frames(1);
    int copies = 0;
    for (auto& root : engine.sceneRoots())
        copies += root->name() == "weapon1";
    EXPECT_EQ(copies, 1);
}

// The first page holds twelve buttons; the page buttons show only where there is a page to go to.
TEST_F(WeaponSelector, TwelveButtonsFitOnePageAndAThirteenthOpensASecond) {
    struct Case {
        int guns;
        bool next;
        std::vector<int> firstPage;
    };
    const Case cases[] = {
        {1, false, range(0, 1)},  {12, false, range(0, 12)}, {13, true, range(0, 12)},
        {24, true, range(0, 12)}, {25, true, range(0, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guns);
        buildGuns(c.guns);
        EXPECT_EQ(activePositions(1), c.firstPage);
        EXPECT_EQ(nextShown(), c.next);
        EXPECT_FALSE(prevShown());
    }
}

TEST_F(WeaponSelector, PagingForwardAndBackShowsOnePageAtATime) {
    buildGuns(30);
    struct Step {
        const char* action;
        std::vector<int> shownPositions;
        int pageIndex;
        bool next, prev;
    };
    const Step steps[] = {
        {"next", range(12, 24), 12, true, true},  {"next", range(24, 30), 24, false, true},
        {"next", range(24, 30), 24, false, true}, // past the last page (a key): nothing changes
        {"prev", range(12, 24), 12, true, true},  {"prev", range(0, 12), 0, true, false},
        {"prev", range(0, 12), 0, true, false}, // before the first page: nothing changes
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.action) + " to " + std::to_string(s.pageIndex));
        if (std::string(s.action) == "next")
            gm->NextPage();
        else
            gm->PrevPage();
        frames(1);
        EXPECT_EQ(activePositions(1), s.shownPositions);
        EXPECT_EQ(list(1)->PageIndex, s.pageIndex);
        EXPECT_EQ(nextShown(), s.next);
        EXPECT_EQ(prevShown(), s.prev);
    }
}

TEST_F(WeaponSelector, TheThirteenthButtonIsShownAloneOnTheSecondPageAndPagingBackHidesIt) {
    buildGuns(13);
    gm->NextPage();
    frames(1);
    EXPECT_EQ(activePositions(1), std::vector<int>{12});
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(prevShown());
    // The button started when its page first showed.
    EXPECT_TRUE(shown(13, "btnUnlock"));
    EXPECT_EQ(part(13, "btnUnlock/piece")->getComponent<Text>()->text, "1300");
    gm->PrevPage();
    frames(1);
    EXPECT_EQ(activePositions(1), range(0, 12));
    EXPECT_TRUE(nextShown());
    EXPECT_FALSE(prevShown());
}

TEST_F(WeaponSelector, ATabShowsItsListAndAListLeftOnItsSecondPageReturnsThere) {
    std::vector<Category> c(14, Category::Gun);
    c[0] = Category::Weapon;
    c.push_back(Category::Item);
    build(c); // 1 weapon, 13 guns, 1 item
    openSelector();
    EXPECT_TRUE(shown("WeaponCategories0"));
    EXPECT_FALSE(nextShown());

    showList(1);
    EXPECT_FALSE(shown("WeaponCategories0"));
    EXPECT_TRUE(shown("WeaponCategories1"));
    EXPECT_TRUE(nextShown());
    gm->NextPage();
    frames(1);

    showList(2);
    EXPECT_FALSE(shown("WeaponCategories1"));
    EXPECT_FALSE(nextShown());
    EXPECT_FALSE(prevShown());
    EXPECT_EQ(list(1)->PageIndex, 12);

    showList(1);
    EXPECT_EQ(activePositions(1), std::vector<int>{12});
    EXPECT_TRUE(shown(13, "btnAtkObj"));
    EXPECT_FALSE(shown(1, "btnAtkObj"));
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(prevShown());
}

TEST_F(WeaponSelector, OpeningHidesItsButtonAndClosingBringsItBack) {
    build({Category::Weapon});
    GameObject* open = engine.find("ShowWeaponsSelector", true);
    EXPECT_FALSE(gm->IsSelectorActive());
    gm->ShowWeaponsSelector(open);
    EXPECT_TRUE(gm->IsSelectorActive());
    EXPECT_FALSE(open->activeSelf());
    gm->HideWeaponsSelector();
    EXPECT_FALSE(gm->IsSelectorActive());
    EXPECT_TRUE(open->activeSelf());
    gm->HideWeaponsSelector(); // closed already: nothing
    EXPECT_TRUE(open->activeSelf());
}

// The UI reaches the selector's operations by name, with the object or index its control passes.
TEST_F(WeaponSelector, TheControlsReachEveryOperationByName) {
    buildGuns(13);
    GameObject* list0 = &list(0)->gameObject();
    EXPECT_TRUE(gm->call("NextPage"));
    EXPECT_EQ(list(1)->PageIndex, 12);
    EXPECT_TRUE(gm->call("PrevPage"));
    EXPECT_EQ(list(1)->PageIndex, 0);
    EXPECT_TRUE(gm->call("ShowList", Ref<GameObject>(list0)));
    EXPECT_TRUE(list0->activeSelf());
    EXPECT_TRUE(gm->call("btnAtkObj", 3));
    EXPECT_EQ(pointer->objNum, 3);
    EXPECT_TRUE(gm->call("HideButton", Ref<GameObject>(engine.find("NextPage", true))));
    EXPECT_FALSE(gm->NextButton->activeSelf());
    EXPECT_TRUE(gm->call("ShowButton", Ref<GameObject>(engine.find("NextPage", true))));
    EXPECT_TRUE(gm->NextButton->activeSelf());
    EXPECT_TRUE(gm->call("HideWeaponsSelector"));
    EXPECT_FALSE(gm->IsSelectorActive());
    EXPECT_TRUE(gm->call("ShowWeaponsSelector", Ref<GameObject>(engine.find("ShowWeaponsSelector", true))));
    EXPECT_TRUE(gm->IsSelectorActive());
    EXPECT_TRUE(gm->call("getAtkObj", 2));
    EXPECT_TRUE(shown("getAtkObjUI"));
    for (const char* name :
         {"BuyAllItems", "UnselectAllItems", "CheckButtons", "ShowPageFromIndex", "btnAutoFire"})
        EXPECT_TRUE(gm->methods()->has(name)) << name;
}

TEST_F(WeaponSelector, WeaponZeroStartsSelectedAndAnAttackPressSelectsItsWeaponAlone) {
    std::vector<Category> c(14, Category::Gun);
    build(c);
    openSelector();
    showList(1);
    EXPECT_EQ(attackColor(0), game::btncontrol::kSelectedColor);
    EXPECT_EQ(attackColor(1), game::btncontrol::kPlainColor);
    EXPECT_EQ(pointer->objNum, 0);

    press(3, "btnAtkObj");
    EXPECT_EQ(pointer->objNum, 3);
    EXPECT_EQ(attackColor(3), game::btncontrol::kSelectedColor);
    EXPECT_EQ(attackColor(0), game::btncontrol::kPlainColor);

    // A button on another page is unselected as well.
    gm->NextPage();
    frames(1);
    press(13, "btnAtkObj");
    gm->PrevPage();
    frames(1);
    EXPECT_EQ(attackColor(3), game::btncontrol::kPlainColor);
    EXPECT_EQ(attackColor(13), game::btncontrol::kSelectedColor);
    EXPECT_EQ(pointer->objNum, 13);
}

// Weapon 0 is the free starter and weapon 5 a gun that never auto-fires: neither ever shows its
// auto-fire sub-button or its countdown, whatever shows buttons.
TEST_F(WeaponSelector, WeaponsZeroAndFiveNeverShowAutoFire) {
    std::vector<Category> c(7, Category::Gun);
    engine.prefs().setInt("atkObj5", 1);
    engine.prefs().setInt("atkObj6", 1);
    build(c);
    openSelector();
    showList(1);
    EXPECT_TRUE(shown(6, "btnAutoFire"));
    for (int weapon : {0, 5}) {
        SCOPED_TRACE(weapon);
        EXPECT_FALSE(shown(weapon, "btnAutoFire"));
        EXPECT_FALSE(shown(weapon, "timeText"));
        gm->ShowButton(part(weapon, "btnAutoFire"));
        press(weapon, "btnAtkObj");
        EXPECT_FALSE(shown(weapon, "btnAutoFire"));
    }
    // An unlocked gun's own auto-fire comes back through ShowButton after a press hid it.
    press(1, "btnAtkObj");
    EXPECT_FALSE(shown(6, "btnAutoFire"));
    gm->ShowButton(part(6, "btnAutoFire"));
    EXPECT_TRUE(shown(6, "btnAutoFire"));
    // A locked one does not.
    gm->ShowButton(part(2, "btnAutoFire"));
    EXPECT_FALSE(shown(2, "btnAutoFire"));
}

TEST_F(WeaponSelector, APressOnAttackOrUnlockHidesIdleAutoFireButtonsWhileRunningOnesStay) {
    std::vector<Category> c(5, Category::Gun);
    for (int i = 1; i < 4; ++i)
        engine.prefs().setInt("atkObj" + std::to_string(i), 1);
    engine.prefs().setInt("coin", 1000);
    build(c); // weapon 4 for sale
    openSelector();
    showList(1);
    press(2, "btnAutoFire"); // a run of weapon 2 counts down
    ASSERT_TRUE(part(2, "btnAutoFire")->getComponent<game::btncontrol>()->autoDO);
    struct Case {
        int weapon;
        const char* subButton;
    };
    for (Case p : {Case{1, "btnAtkObj"}, Case{4, "btnUnlock"}}) {
        SCOPED_TRACE(p.subButton);
        gm->ShowButton(part(1, "btnAutoFire")); // hides the idle ones first; not the running one
        part(3, "btnAutoFire")->setActive(true);
        ASSERT_TRUE(shown(1, "btnAutoFire") && shown(3, "btnAutoFire"));
        press(p.weapon, p.subButton);
        EXPECT_FALSE(shown(1, "btnAutoFire"));
        EXPECT_TRUE(shown(2, "btnAutoFire"));
        EXPECT_TRUE(shown(2, "timeText"));
        EXPECT_EQ(part(2, "timeText")->getComponent<Text>()->text.substr(0, 3), "00:");
        EXPECT_FALSE(shown(3, "btnAutoFire"));
    }
    // The unlock went through and shows its own weapon's auto-fire.
    EXPECT_TRUE(shown(4, "btnAutoFire"));
}

} // namespace

// The menu's layout: every object the menu's components and the scenario scripts reach by name is
// there, on the panel it belongs to; the menu opens on the main panel alone; the panels that open
// from it open and close by their own controls, pressed on screen; the dummy is a figure that
// follows its root.
#include "content/catalogue/accessory_catalogue.h"
#include "content/scenes/menu_scene.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>

namespace {

using namespace engine;

// Builds the menu directly into a bare engine, without the game binary, and checks its object
// tree, its opening state and its controls. The setup registers the input and event services,
// loads the accessory catalogue, builds the layout from it and runs one frame. Tests then reach
// objects by path through the engine or by the pointers kept in the layout. Presses go in as
// queued pointer events that the following frames handle, so a test reads their effect only after
// those frames. GoogleTest makes a new fixture for each test, so a panel opened in one is not open
// in the next.
struct MenuLayoutTest : ::testing::Test {
    Engine engine;
    // Not owned: the engine holds the service, and this pointer is good only as long as the engine
    // keeps it.
    Input* input = nullptr;
    content::MenuLayout layout;

    void SetUp() override {
        auto in = std::make_unique<Input>(engine);
        // Taken before the move below, which leaves `in` null.
        input = in.get();
        engine.addService(std::move(in));
        engine.addService(std::make_unique<EventSystem>(engine));
        auto catalogue = content::loadAccessoryCatalogue(content::accessoryCataloguePath());
        // The loader returns a variant, and std::get on the wrong alternative would throw. A fatal
        // failure here ends the setup, and GoogleTest then skips the test body.
        ASSERT_TRUE(std::holds_alternative<content::AccessoryCatalogue>(catalogue));
        layout = content::buildMenuLayout(engine, std::get<content::AccessoryCatalogue>(catalogue));
        engine.frame(1.0 / 60.0);
    }

    // Presses a control at the centre of its screen rectangle instead of calling its handler. A
    // missing object ends only this helper, since a fatal assertion returns from the function it
    // stands in; the calling test goes on to its next line.
    void tapOn(const std::string& path) {
        GameObject* o = engine.find(path);
        ASSERT_NE(o, nullptr) << path;
        // Worked out once, so that the release lands where the press did even if the frame between
        // them changes the layout.
        const glm::vec2 at = o->getComponent<RectTransform>()->screenRect().center();
        // Press and release each get a frame of their own, so the control sees a held pointer
        // before it is let go.
        input->queuePointer(PointerAction::Down, at);
        engine.frame(1.0 / 60.0);
        input->queuePointer(PointerAction::Up, at);
        engine.frame(1.0 / 60.0);
    }
};

TEST_F(MenuLayoutTest, EveryNamedObjectSitsOnItsPanel) {
    // The numbers follow the panels: coinText0 is the menu's and CharSelect0 to 2 hold coinText1
    // to 3. Each CharSelect panel covers six accessory types, so SelectShopItems5, 11 and 17 are
    // the last of their panels (screen * 6 + 5).
    const char* const paths[] = {"Menu/btnPlay",
                                 "Menu/ShowCharSelect",
                                 "Menu/ShowSettings",
                                 "Menu/OpenLootMenu",
                                 "Menu/OpenRateWindow",
                                 "Menu/Facebook",
                                 "Menu/Gplus",
                                 "Menu/Youtube",
                                 "Menu/MoreGames",
                                 "Menu/CoinCounter/coinText0",
                                 "Menu/ShowRewardAD",
                                 "CharSelect0/CoinCounter/coinText1",
                                 "CharSelect1/CoinCounter/coinText2",
                                 "CharSelect2/CoinCounter/coinText3",
                                 "CharSelect0/ShowMenu",
                                 "CharSelect1/ShowMenu",
                                 "CharSelect2/ShowMenu",
                                 "LootMenu/ShowMenu",
                                 "Settings/MusicSliderRow/MusicSlider",
                                 "Settings/EffectsSliderRow/EffectsSlider",
                                 "Settings/Deu",
                                 "Settings/fre",
                                 "Settings/ita",
                                 "Settings/eng",
                                 "Settings/spa",
                                 "Settings/port",
                                 "Settings/rus",
                                 "CharSelect0/btnPickHats",
                                 "CharSelect0/SelectShopItems5",
                                 "CharSelect1/btnPickBighats",
                                 "CharSelect1/SelectShopItems11",
                                 "CharSelect2/btnPickRitualMasks",
                                 "CharSelect2/SelectShopItems17",
                                 "LootMenu/ChooseLootBox1",
                                 "LootMenu/ChooseLootBox2",
                                 "LootMenu/ChooseLootBox3",
                                 "Settings/ReducedMotionRow/ReducedMotion",
                                 "Settings/AddMoreMoney",
                                 "Settings/DeleteAllPrefs",
                                 "Settings/ShowMenu",
                                 "RateWindow/RateApp",
                                 "RateWindow/RateLater",
                                 "RateWindow/CloseRateWindow",
                                 "CameraPoints/MenuCamera",
                                 "CameraPoints/DefaultCamera",
                                 "CameraPoints/GlassesCamera",
                                 "CameraPoints/ColarsCamera",
                                 "CameraPoints/FlagsCamera",
                                 "RagDoll/Dummy/Head",
                                 "MusicSource"};
    // Passes true, unlike tapOn, because many of these objects lie on panels that are switched off
    // when the menu opens.
    for (const char* path : paths)
        EXPECT_NE(engine.find(path, true), nullptr) << path;
    // The accessory holders ride on the menu's dummy, in type order.
    ASSERT_EQ(layout.shopItemsTypes.size(), 18u);
    for (size_t t = 0; t < layout.shopItemsTypes.size(); ++t) {
        Transform* holder = layout.shopItemsTypes[t].get();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->gameObject().name(), "ShopItemsTypes" + std::to_string(t));
        Transform* root = holder;
        // Climbs to the topmost ancestor, so the check holds at whatever depth a holder hangs.
        // ShopItemsTypes0, for example, goes up through HeadPivot, Head and Dummy to RagDoll.
        while (root->parent())
            root = root->parent();
        EXPECT_EQ(root, &layout.ragDoll->transform()) << "accessory type " << t;
    }
}

TEST_F(MenuLayoutTest, OpensOnTheMainMenuAlone) {
    EXPECT_TRUE(layout.menu->activeInHierarchy());
    EXPECT_TRUE(layout.ragDoll->activeInHierarchy());
    // activeSelf reads each panel's own switch, so none of them passes merely because a parent is
    // off.
    for (GameObject* hidden : {layout.settings, layout.rateWindow, layout.lootMenu, layout.charSelect[0],
                               layout.charSelect[1], layout.charSelect[2]})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    // An exact comparison: after the first frame the camera stands on the menu's viewpoint, not on
    // its way there.
    EXPECT_EQ(engine.find("Main Camera")->transform().position(), layout.menuCamera->position());
}

TEST_F(MenuLayoutTest, RateWindowAndLootMenuOpenOverTheMenuAndTheRateWindowClosesItself) {
    tapOn("OpenRateWindow");
    EXPECT_TRUE(layout.rateWindow->activeSelf());
    EXPECT_TRUE(layout.menu->activeSelf());
    // The window is closed before the next tap because taps go by screen position, and a window
    // still open could lie over the loot button.
    tapOn("CloseRateWindow");
    EXPECT_FALSE(layout.rateWindow->activeSelf());
    tapOn("OpenLootMenu");
    EXPECT_TRUE(layout.lootMenu->activeSelf());
}

TEST_F(MenuLayoutTest, VolumeSlidersRunFromZeroToTenInWholeSteps) {
    for (Slider* s : {layout.musicSlider, layout.effectsSlider}) {
        EXPECT_EQ(s->minValue(), 0.0f);
        EXPECT_EQ(s->maxValue(), 10.0f);
        // 7.4 gives 7 whether the slider rounds or cuts off; the settings scenario, where 7.6 is
        // stored as 8, shows that it goes to the nearest step.
        s->setValue(7.4f);
        EXPECT_EQ(s->value(), 7.0f);
    }
}

TEST_F(MenuLayoutTest, TheDummyTurnsWithItsRoot) {
    GameObject* hand = engine.find("RagDoll/Dummy/LowerArmL");
    const glm::vec3 before = hand->transform().position();
    // Without a clear sideways offset the mirror check in x would prove nothing: at x = 0 an arm
    // that never moved would pass too.
    ASSERT_GT(std::abs(before.x), 0.2f);
    layout.ragDoll->transform().setEulerAngles({0, 180, 0});
    // Ten frames, a sixth of a second, let the limbs follow the root and would also show them
    // drifting away from it.
    for (int i = 0; i < 10; ++i)
        engine.frame(1.0 / 60.0);
    const glm::vec3 after = hand->transform().position();
    // Half a turn about the vertical axis through the root mirrors the arm's offset in x and z.
    EXPECT_NEAR(after.x, -before.x, 1e-3f);
    EXPECT_NEAR(after.z, -before.z, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    // A kinematic body is placed by its transform and not by forces, so gravity cannot pull the
    // limbs out of the pose checked above.
    for (Rigidbody* body : layout.ragDoll->getComponentsInChildren<Rigidbody>(true))
        EXPECT_TRUE(body->isKinematic);
}

} // namespace

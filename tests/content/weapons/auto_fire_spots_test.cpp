// The battle's auto-fire spots: three, named as the manager's field is, beside the lane, with the run's
// length from the catalogue; and every gun-category weapon of the shipped catalogue, put on each spot in
// turn, scores on the dummy from there by its own aim.
#include "support/battle_fixture.h"
#include "support/shipped_catalogue.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/core/transform.h"
#include "game/battle/auto_fire_cd.h"
#include "game/battle/game_manage.h"

#include <cctype>
#include <variant>

namespace {

using test_support::shippedCatalogue;

// Starts a real battle and drives auto-fire through the manager, with the coin count as the
// evidence of a hit and a spot's active flag as the sign that it is free. The ids gathered here
// become the test parameters, so each gun gets a test of its own that visits the three spots in
// one battle. Within that test the spots are taken and freed in step, since the next pass relies
// on the last run having ended.
std::vector<std::string> gunCategoryIds() {
    std::vector<std::string> ids;
    for (const content::WeaponEntry& entry : shippedCatalogue().weapons)
        if (entry.category == game::WeaponCategory::Gun) ids.push_back(entry.id);
    return ids;
}

class AutoFireSpots : public test_support::BattleFixture {
protected:
    game::gameManage* manager = nullptr;

    void startBattle() {
        loadBattle();
        frames(40); // past the start delay
        manager = engine.findObjectOfType<game::gameManage>();
        ASSERT_NE(manager, nullptr);
    }
    engine::GameObject* spot(size_t k) const { return &manager->autoFirePoint.at(k)->gameObject(); }
};

TEST_F(AutoFireSpots, ThreeNamedSpotsStandBesideTheLaneAndARunLastsWhatTheCatalogueSays) {
    startBattle();
    // Stops the test on a wrong count before the loop indexes the spots.
    ASSERT_EQ(manager->autoFirePoint.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        engine::GameObject* s = spot(k);
        EXPECT_EQ(s->name(), "autoFirePoint" + std::to_string(k));
        EXPECT_EQ(engine.find(s->name(), true), s) << "found by its name";
        EXPECT_TRUE(s->activeInHierarchy()) << "free when the battle starts";
        const glm::vec3 at = s->transform().position();
        EXPECT_FLOAT_EQ(at.y, 0.0f) << "on the floor";
        EXPECT_GT(std::abs(at.x), 1.5f)
            << "beside the lane, clear of the weapons placed in front of the dummy";
    }
    EXPECT_FLOAT_EQ(manager->autoFireCD, shippedCatalogue().autoFireCD);
    EXPECT_FLOAT_EQ(manager->autoFireCD, 30.0f);
}

// The battle fixture is already a gtest fixture, so the parameter comes in through the interface
// class instead of a second test base.
class EveryGunOnEverySpot : public AutoFireSpots, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryGunOnEverySpot, ScoresOnTheDummy) {
    const content::WeaponCatalogue catalogue = shippedCatalogue();
    // Stays at -1 if the id is not found. Otherwise it is the position in the whole catalogue, not
    // among the guns, which is what btnAutoFire is given.
    int index = -1;
    for (size_t i = 0; i < catalogue.weapons.size(); ++i)
        if (catalogue.weapons[i].id == GetParam()) index = int(i);
    ASSERT_GE(index, 0);
    startBattle();
    // Cuts the run from the catalogue's 30 seconds to 3, set before any run starts, so that three
    // runs fit in one test.
    manager->autoFireCD = 3;
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("autoFirePoint" + std::to_string(k));
        // The spots before this one are taken, so the run comes here.
        for (size_t before = 0; before < k; ++before)
            spot(before)->setActive(false);
        // Read again for each spot, so coins earned from an earlier one cannot pass for a score
        // from this one.
        const int coins = manager->coinCount;
        manager->btnAutoFire(index);
        auto* run = engine.findObjectOfType<game::autoFireCD>();
        ASSERT_NE(run, nullptr);
        ASSERT_EQ(run->autoFirePoint.get(), spot(k));
        // Ends at the first change in coins, or after 180 frames, the length of the shortened run
        // at 60 frames a second.
        for (int i = 0; i < 3 * 60 && manager->coinCount == coins; ++i)
            frames(1);
        EXPECT_GT(manager->coinCount, coins) << GetParam() << " never scored from here";
        // The spot is inactive while its run lasts. The limit of 240 frames leaves a second beyond
        // the 3-second run.
        for (int i = 0; i < 4 * 60 && !spot(k)->activeSelf(); ++i)
            frames(1);
        ASSERT_TRUE(spot(k)->activeSelf()) << "the run ended";
        // Frees the spots switched off by hand, so the next pass begins with all three free. With
        // k = 2, spots 0 and 1 are switched back on here.
        for (size_t before = 0; before < k; ++before)
            spot(before)->setActive(true);
    }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    // gtest takes only letters, digits and underscores in a parameter name, so "a-b" becomes
    // "a_b". Two ids that differ only in such characters would clash. The cast is needed because
    // isalnum is undefined for negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedCatalogue, EveryGunOnEverySpot, ::testing::ValuesIn(gunCategoryIds()),
                         testName);

} // namespace

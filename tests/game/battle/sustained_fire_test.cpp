// Minutes of fire from every gun on the real battle scene: the ragdoll swings but stays whole on its
// stand, nothing turns to NaN, and the hits keep paying.
#include "support/battle_fixture.h"

#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"

#include <cmath>

using namespace engine;

namespace {

class SustainedFire : public test_support::BattleFixture {};

TEST_F(SustainedFire, TheDummyStaysOnItsStandUnderTwoMinutesOfEveryGun) {
    loadBattle();
    frames(31);
    auto* manager = engine.findObjectOfType<game::gameManage>();
    auto* pool = engine.findObjectOfType<game::ObjectsPooler>();
    // The loop below indexes atkObj with i % 3, so fewer than three entries would read past its
    // end.
    ASSERT_GE(manager->atkObj.size(), 3u);
    const glm::vec3 spots[] = {{-1.4f, 0, 2.8f}, {1.4f, 0, 2.8f}, {-0.6f, 0, 2.0f},
                               {0.6f, 0, 2.0f},  {0.0f, 0, 3.4f}, {-2.0f, 0, 1.5f}};
    // Six spots share three weapons: i = 0 and 3 both place entry 0, 1 and 4 entry 1, 2 and 5
    // entry 2.
    for (size_t i = 0; i < 6; ++i) {
        GameObject* t = manager->atkObj[i % 3].get();
        pool->StartPoolStandart(t);
        engine.instantiate(*t, spots[i], glm::quat(1, 0, 0, 0));
    }
    GameObject* dummy = engine.find("Dummy");
    ASSERT_NE(dummy, nullptr);
    const glm::vec3 pin{0.0f, 1.4f, 0.0f};
    int lastCoins = manager->coinCount;
    for (int second = 0; second < 120; ++second) {
        frames(60);
        for (GameObject* part : engine.findAllWithTag("body")) {
            glm::vec3 p = part->transform().position();
            // Checked before the distance, so a NaN is reported as such and not as a part that
            // strayed.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << part->name();
            ASSERT_LT(glm::distance(p, pin), 1.6f) << part->name() << " at second " << second;
        }
        // True at seconds 19, 39 and so on to 119, so the last check falls on the last round.
        if (second % 20 == 19) {
            EXPECT_GT(manager->coinCount, lastCoins) << "hits keep paying, second " << second;
            // Moving the baseline makes each 20-second window earn coins of its own; early hits
            // can't cover for a later stall.
            lastCoins = manager->coinCount;
        }
    }
}

} // namespace

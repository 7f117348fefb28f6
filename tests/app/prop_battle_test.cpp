// A prop launcher in the real battle: held on the floor in front of the dummy, its crates shatter on the
// dummy and pay, and the pooled crate that broke comes back whole at its next throw.
#include "support/battle_fixture.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/destruction.h"

#include <variant>

using namespace engine;

namespace {

class PropBattle : public test_support::BattleFixture {};

TEST_F(PropBattle, ACrateShattersOnTheDummyAndComesBackWholeAtItsNextThrow) {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded));
    const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
    int index = -1;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].id == "crate_catapult") index = int(i);
    ASSERT_GE(index, 0) << "the catalogue ships the crate catapult";

    loadBattle();
    frames(40); // past the start delay
    auto* manager = engine.findObjectOfType<game::gameManage>();
    auto* pool = engine.findObjectOfType<game::ObjectsPooler>();
    engine.findObjectOfType<game::control>()->objNum = index;
    engine.service<Input>()->queuePointer(PointerAction::Down, {640, 560});
    frames(1);

    // The first crate that breaks near the dummy while the coins grow.
    GameObject* broken = nullptr;
    const glm::vec3 dummyAt = engine.find("Dummy/Chest")->transform().position();
    for (int i = 0; i < 180 && !broken; ++i) {
        const int before = manager->coinCount;
        frames(1);
        for (const auto& copy : pool->ProjectilePool)
            if (copy->activeSelf() && !copy->findChild("intact")->activeSelf() && manager->coinCount > before &&
                glm::distance(copy->transform().position(), dummyAt) < 1.2f)
                broken = copy.get();
    }
    ASSERT_NE(broken, nullptr) << "no crate shattered on the dummy within 3 s";
    EXPECT_EQ(broken->parent(), nullptr) << "a breakable pays through its arrow but never sticks";
    auto* b = broken->getComponent<game::destruction>();
    frames(1); // the break's push acts at the next step
    int flying = 0;
    for (const auto& chunk : b->Chunks)
        flying += chunk->activeSelf() && glm::length(chunk->getComponent<Rigidbody>()->velocity()) > 0.5f;
    EXPECT_GE(flying, 4) << "its boards fly apart";
    EXPECT_FALSE(broken->getComponent<Collider>()->enabled());

    // Back in the pool after its lifetime, then thrown again: whole, its boards hidden and in place.
    bool rethrown = false;
    for (int i = 0; i < 60 * 5 && !rethrown; ++i) {
        const bool wasActive = broken->activeSelf();
        frames(1);
        rethrown = !wasActive && broken->activeSelf();
    }
    ASSERT_TRUE(rethrown) << "the broken crate was not thrown again";
    EXPECT_TRUE(broken->findChild("intact")->activeSelf());
    EXPECT_EQ(b->Health, 100);
    EXPECT_TRUE(broken->getComponent<Collider>()->enabled());
    EXPECT_FALSE(broken->getComponent<Rigidbody>()->isKinematic) << "the pool freed its frozen body";
    for (const auto& chunk : b->Chunks) {
        EXPECT_FALSE(chunk->activeSelf()) << chunk->name();
        EXPECT_LT(glm::length(chunk->transform().localPosition()), 0.3f) << chunk->name() << " back in place";
    }
    const int before = manager->coinCount;
    frames(60);
    EXPECT_GT(manager->coinCount, before) << "and it pays again";
}

} // namespace

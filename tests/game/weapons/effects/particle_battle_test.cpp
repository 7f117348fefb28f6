// The shipped particle-projectile guns on the real battle scene, placed through the pointer control: a
// box tagged "Destructible" put in their line of fire is destroyed by the first shot that meets it, and
// the shots after it reach the dummy and pay. The scene's own Destructible television, on its stand beside
// the lane, falls to a shot fired past it at the dummy.
#include "support/battle_fixture.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"
#include "game/core/tags.h"
#include "game/weapons/gun.h"

#include <variant>

using namespace engine;

namespace {

class ParticleBattle : public test_support::BattleFixture, public ::testing::WithParamInterface<const char*> {
protected:
    game::gameManage* manager = nullptr;
    game::control* ctl = nullptr;

    void SetUp() override {
        BattleFixture::SetUp();
        auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded));
        const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
        int index = -1;
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i].id == GetParam()) index = int(i);
        ASSERT_GE(index, 0) << "the catalogue ships " << GetParam();
        loadBattle();
        frames(40); // past the start delay
        manager = engine.findObjectOfType<game::gameManage>();
        ctl = engine.findObjectOfType<game::control>();
        ASSERT_TRUE(manager && ctl && manager->CanAttack());
        ctl->objNum = index;
    }

    game::gun* place(glm::vec3 floorPoint) {
        glm::vec3 screen = Camera::main(engine)->worldToScreenPoint(floorPoint);
        engine.service<Input>()->queuePointer(PointerAction::Move, {screen.x, screen.y});
        frames(1);
        ctl->OnMouseButtonDown();
        Transform* held = ctl->heldWeapon();
        return held ? held->gameObject().getComponent<game::gun>() : nullptr;
    }
};

TEST_P(ParticleBattle, ADestructibleBoxInTheLineOfFireIsDestroyedAndTheShotsAfterItPay) {
    // Between the muzzle and the aim points, wide and tall enough to stand in front of all of them.
    glm::vec3 aim{0};
    std::vector<GameObject*> points = engine.findAllWithTag(game::tags::playerPoint);
    ASSERT_FALSE(points.empty());
    for (GameObject* p : points)
        aim += p->transform().position() / float(points.size());
    const glm::vec3 spot{0.0f, 0.0f, 2.4f};
    const glm::vec3 muzzle = spot + glm::vec3(0, 0.25f, -0.4f);

    GameObject* box = engine.createObject("Crate");
    box->setTag(game::tags::Destructible);
    box->transform().setPosition(glm::mix(muzzle, aim, 0.3f));
    box->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.1f};
    Ref<GameObject> held(box);

    const int before = manager->coinCount;
    ASSERT_NE(place(spot), nullptr);
    for (int i = 0; i < 120 && held; ++i)
        frames(1);
    ASSERT_FALSE(held) << "destroyed within 2 s of fire";
    EXPECT_EQ(manager->coinCount, before) << "the shot that met the box paid nothing";
    for (int i = 0; i < 180 && manager->coinCount == before; ++i)
        frames(1);
    EXPECT_GT(manager->coinCount, before) << "the way to the dummy is free again";
}

TEST_P(ParticleBattle, TheScenesDestructibleTelevisionIsDestroyedByAShotFiredPastIt) {
    std::vector<GameObject*> tagged = engine.findAllWithTag(game::tags::Destructible);
    ASSERT_EQ(tagged.size(), 1u);
    Ref<GameObject> tv(tagged[0]);
    glm::vec3 aim{0};
    std::vector<GameObject*> points = engine.findAllWithTag(game::tags::playerPoint);
    for (GameObject* p : points)
        aim += p->transform().position() / float(points.size());
    // On the floor beyond the television, on the line from the dummy through it.
    glm::vec3 at = tv->transform().position();
    glm::vec3 away = at - aim;
    away.y = 0;
    const glm::vec3 spot = glm::vec3(at.x, 0, at.z) + glm::normalize(away) * 1.2f;

    ASSERT_NE(place(spot), nullptr);
    for (int i = 0; i < 180 && tv; ++i)
        frames(1);
    EXPECT_FALSE(tv) << "destroyed within 3 s of fire from " << spot.x << ", " << spot.z;
}

INSTANTIATE_TEST_SUITE_P(Guns, ParticleBattle,
                         ::testing::Values("arcane_wand", "facet_blaster", "retro_raygun"),
                         [](const auto& p) { return std::string(p.param); });

} // namespace

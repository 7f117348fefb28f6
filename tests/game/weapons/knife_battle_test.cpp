// The shipped knife on the real battle scene, placed and thrown through the pointer control: one thrown
// at the dummy sticks in a body part, rides along with it and pays its score once; one thrown too weakly
// drops onto the floor, pays nothing and goes back two seconds after it landed.
#include "support/battle_fixture.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/render/camera.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/knife.h"

#include <variant>

using namespace engine;

namespace {

class KnifeBattle : public test_support::BattleFixture {
protected:
    game::gameManage* manager = nullptr;
    game::ObjectsPooler* pool = nullptr;
    game::control* ctl = nullptr;
    int scoreAtk = 0;

    void SetUp() override {
        BattleFixture::SetUp();
        // The weapon index by the entry's id: the catalogue's order is not this test's business.
        auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded));
        const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
        int index = -1;
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i].id == "knife") {
                index = int(i);
                scoreAtk = weapons[i].launcher.values.whole("scoreAtk");
            }
        ASSERT_GE(index, 0) << "the catalogue ships the knife";
        loadBattle();
        frames(40); // past the start delay
        // The throws' draws (the aim point) start from one seed, whatever the scene drew at its start.
        engine.random().setSeed(0x5eed);
        manager = engine.findObjectOfType<game::gameManage>();
        pool = engine.findObjectOfType<game::ObjectsPooler>();
        ctl = engine.findObjectOfType<game::control>();
        ASSERT_TRUE(manager && pool && ctl);
        ASSERT_TRUE(manager->CanAttack());
        ctl->objNum = index;
    }

    void pointerAt(glm::vec3 floorPoint) {
        glm::vec3 screen = Camera::main(engine)->worldToScreenPoint(floorPoint);
        engine.service<Input>()->queuePointer(PointerAction::Move, {screen.x, screen.y});
        frames(1);
    }
    // Pressed on the floor at `at` and held for a few frames, so that it turns toward the dummy.
    game::knife* hold(glm::vec3 at) {
        pointerAt(at);
        ctl->OnMouseButtonDown();
        frames(3);
        Transform* held = ctl->heldWeapon();
        return held ? held->gameObject().getComponent<game::knife>() : nullptr;
    }
    void release(glm::vec3 at) {
        pointerAt(at);
        ctl->OnMouseButtonUp();
    }
    int sparks() const {
        int n = 0;
        engine.forEachObject([&](GameObject& o) { n += o.name() == "knife hit sparks"; }, false);
        return n;
    }
    static bool inPool(const game::knife* k) {
        return !k->gameObject().activeSelf() && glm::length(k->transform().position()) < 1e-4f;
    }
};

TEST_F(KnifeBattle, AKnifeThrownAtTheDummySticksInABodyPartAndPaysOnce) {
    const glm::vec3 spot{0.3f, 0, 2.2f};
    game::knife* k = hold(spot);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(pool->GetProjectileToPool(), manager->atkObj[size_t(ctl->objNum)].get())
        << "the knife is pooled itself";
    release(spot);
    EXPECT_TRUE(k->mouseUpDO);
    for (int i = 0; i < 60 && !k->hitDO; ++i)
        frames(1);
    ASSERT_TRUE(k->hitDO);
    GameObject* part = k->gameObject().parent();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->compareTag("body")) << part->name();
    EXPECT_EQ(manager->coinCount, scoreAtk);
    EXPECT_EQ(sparks(), 1);

    // Stuck: it keeps its place on the swinging part, and the part's swinging pays nothing more.
    const glm::vec3 onPart = glm::inverse(part->transform().rotation()) *
                             (k->transform().position() - part->transform().position());
    frames(60);
    const glm::vec3 stillOnPart = glm::inverse(part->transform().rotation()) *
                                  (k->transform().position() - part->transform().position());
    EXPECT_LT(glm::distance(onPart, stillOnPart), 0.02f);
    EXPECT_EQ(manager->coinCount, scoreAtk);

    frames(62);
    EXPECT_TRUE(inPool(k)) << "back two seconds after the hit";
    EXPECT_EQ(k->gameObject().parent(), nullptr);
    EXPECT_EQ(manager->coinCount, scoreAtk);
}

TEST_F(KnifeBattle, AWeakThrowLandsOnTheFloorPaysNothingAndGoesBackTwoSecondsAfterItLanded) {
    const glm::vec3 spot{0.0f, 0, 3.0f};
    game::knife* k = hold(spot);
    ASSERT_NE(k, nullptr);
    k->forceCount = 25; // falls well short of the dummy
    release(spot);
    int framesToLand = 0;
    while (sparks() == 0 && framesToLand < 60) {
        frames(1);
        ++framesToLand;
    }
    ASSERT_EQ(sparks(), 1) << "sparks where it landed";
    EXPECT_FALSE(k->hitDO);
    EXPECT_EQ(k->gameObject().parent(), nullptr);
    frames(118);
    EXPECT_TRUE(k->gameObject().activeSelf()) << "still lying there just before the two seconds";
    frames(3);
    EXPECT_TRUE(inPool(k));
    EXPECT_EQ(manager->coinCount, 0);
}

} // namespace

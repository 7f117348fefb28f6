// The breakable props that stand beside the lane of the real battle scene: a press on one that allows it
// breaks it with its sound, places no weapon and leaves the others standing; the one tagged
// "Destructible" is there for the projectiles that destroy such objects.
#include "support/battle_fixture.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/battle/control.h"
#include "game/weapons/destruction.h"

#include <algorithm>

using namespace engine;

namespace {

class LaneBreakables : public test_support::BattleFixture {
protected:
    void tapOn(GameObject& object) {
        Camera* camera = Camera::main(engine);
        ASSERT_NE(camera, nullptr);
        const glm::vec3 s = camera->worldToScreenPoint(object.transform().position());
        engine.service<Input>()->queuePointer(PointerAction::Down, {s.x, s.y});
        frames(1);
        engine.service<Input>()->queuePointer(PointerAction::Up, {s.x, s.y});
        frames(1);
    }
    static bool intact(GameObject& o) { return o.findChild("intact")->activeSelf(); }
};

TEST_F(LaneBreakables, APressBreaksThoseThatAllowItOnceAndPlacesNoWeapon) {
    loadBattle();
    frames(40); // past the start delay
    GameObject* crate = engine.find("Crate");
    GameObject* tv = engine.find("Television");
    GameObject* melon = engine.find("Watermelon");
    ASSERT_TRUE(crate && tv && melon);
    ASSERT_TRUE(crate->getComponent<game::destruction>()->BreakByClick);
    ASSERT_FALSE(tv->getComponent<game::destruction>()->BreakByClick);
    EXPECT_TRUE(intact(*crate) && intact(*tv) && intact(*melon));

    tapOn(*tv);
    EXPECT_TRUE(intact(*tv)) << "the television does not break by a press";
    tapOn(*crate);
    EXPECT_FALSE(intact(*crate));
    EXPECT_FALSE(crate->getComponent<game::destruction>()->BreakByClick);
    EXPECT_FALSE(crate->getComponent<Collider>()->enabled());
    EXPECT_TRUE(intact(*melon)) << "only the pressed one breaks";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "woodBreak"), 1);
    EXPECT_EQ(engine.findObjectOfType<game::control>()->heldWeapon(), nullptr)
        << "a press on a prop places no weapon";

    // The chunks fly, then come to rest on the floor: they sleep rather than pile up in motion.
    frames(60 * 6);
    int chunks = 0;
    for (const auto& chunk : crate->getComponent<game::destruction>()->Chunks) {
        ASSERT_TRUE(chunk->activeSelf());
        const auto* body = chunk->getComponent<Rigidbody>();
        EXPECT_LT(glm::length(body->velocity()), 0.05f) << chunk->name();
        EXPECT_GT(chunk->transform().position().y, -0.05f) << chunk->name() << " fell through the floor";
        ++chunks;
    }
    EXPECT_GE(chunks, 6);
}

TEST_F(LaneBreakables, OneOfThemIsTaggedDestructible) {
    loadBattle();
    frames(2);
    std::vector<GameObject*> tagged = engine.findAllWithTag("Destructible");
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_NE(tagged[0]->getComponent<game::destruction>(), nullptr);
}

} // namespace

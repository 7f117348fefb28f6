// The longbow in the real battle scene: placed by a press on the floor as a player would, its arrows
// stick in the dummy, and one stuck in a body part keeps its place on the part while the part swings,
// until the pool takes it back and it is free again.
#include "support/battle_fixture.h"

#include "content/catalogue/weapon_catalogue.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/control.h"
#include "game/weapons/arrow.h"

#include <glm/gtc/quaternion.hpp>

#include <variant>

using namespace engine;

namespace {

class ArrowInBattle : public test_support::BattleFixture {
protected:
    // The index the catalogue gives the entry `id`: tests never assume the order.
    static int weaponIndex(const std::string& id) {
        auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
        if (!std::holds_alternative<content::WeaponCatalogue>(loaded)) return -1;
        const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i].id == id) return int(i);
        return -1;
    }

    // The first arrow stuck in a body part of the dummy, if any.
    GameObject* stuckArrow() const {
        for (GameObject* part : engine.findAllWithTag("body"))
            for (const auto& child : part->children())
                if (auto* a = child->getComponent<game::arrow>(); a && a->hitDO) return child.get();
        return nullptr;
    }
};

// The arrow's pose as the part it is stuck in sees it.
struct PoseOnPart {
    glm::vec3 position;
    glm::quat rotation;
    static PoseOnPart of(const GameObject& arrow, const GameObject& part) {
        const Transform& p = part.transform();
        const glm::quat inv = glm::inverse(p.rotation());
        return {inv * (arrow.transform().position() - p.position()), inv * arrow.transform().rotation()};
    }
};

TEST_F(ArrowInBattle, AStuckArrowRidesAlongWithItsSwingingBodyPartUntilItsReturn) {
    const int longbow = weaponIndex("longbow");
    ASSERT_GE(longbow, 0) << "the catalogue ships the longbow";
    loadBattle();
    frames(40); // past the start delay
    auto* pointer = engine.findObjectOfType<game::control>();
    ASSERT_NE(pointer, nullptr);
    pointer->objNum = longbow;
    auto* input = engine.service<Input>();
    input->queuePointer(PointerAction::Down, {640, 600});
    frames(1);
    ASSERT_NE(engine.find("Longbow"), nullptr) << "the press placed the bow";

    GameObject* arrow = nullptr;
    for (int frame = 0; frame < 120 && !arrow; ++frame) {
        frames(1);
        arrow = stuckArrow();
    }
    ASSERT_NE(arrow, nullptr) << "no arrow stuck in the dummy within 2 s";
    input->queuePointer(PointerAction::Up, {640, 600}); // no more arrows: only the swing moves the part
    frames(1);
    Ref<GameObject> kept(arrow);
    GameObject* part = arrow->parent();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(arrow->getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(arrow->getComponent<Collider>()->enabled());

    // Swing the part hard sideways, as a heavy blow would.
    const PoseOnPart stuck = PoseOnPart::of(*arrow, *part);
    const glm::vec3 partBefore = part->transform().position();
    const glm::quat partTurnBefore = part->transform().rotation();
    const glm::vec3 arrowBefore = arrow->transform().position();
    auto* partBody = part->getComponent<Rigidbody>();
    ASSERT_NE(partBody, nullptr);
    float swing = 0, turn = 0, ride = 0;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame < 5) partBody->addForce({600, 0, 300}, ForceMode::Force);
        frames(1);
        ASSERT_EQ(arrow->parent(), part) << "frame " << frame;
        const PoseOnPart now = PoseOnPart::of(*arrow, *part);
        EXPECT_LT(glm::distance(now.position, stuck.position), 2e-3f) << "frame " << frame;
        EXPECT_GT(std::abs(glm::dot(now.rotation, stuck.rotation)), 0.9999f) << "frame " << frame;
        swing = std::max(swing, glm::distance(part->transform().position(), partBefore));
        turn = std::max(
            turn, glm::degrees(glm::angle(part->transform().rotation() * glm::inverse(partTurnBefore))));
        ride = std::max(ride, glm::distance(arrow->transform().position(), arrowBefore));
    }
    EXPECT_GT(turn, 10.0f) << part->name() << " hardly swung (and moved " << swing << " m)";
    EXPECT_GT(ride, 0.015f) << "the arrow rode along";

    // Its 3 s lifetime ends: the pool unsticks it and parks it, free and dynamic again.
    for (int frame = 0; frame < 4 * 60 && kept->activeSelf(); ++frame)
        frames(1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_FALSE(kept->getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(kept->getComponent<game::arrow>()->hitDO);
    EXPECT_EQ(kept->transform().position(), glm::vec3(0.0f));
}

} // namespace

#include "content/weapons/bow_projectiles.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/weapons/arrow.h"

namespace content {

using namespace engine;

namespace {

constexpr glm::vec3 kAlongZ{90, 0, 0};

// The root sits near the tip: the collider ends a few centimetres behind the steel head, so an arrow
// that stops at its first contact shows its head sunk into what it hit.
GameObject* arrowProjectile(Engine& engine, std::string name, const KindValues& values, GameObject* fxHit) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    auto* body = root->addComponent<Rigidbody>();
    body->mass = 0.08f;
    body->drag = 0.05f;
    body->angularDrag = 0.5f;
    body->continuous = true; // swept: a fast thin shaft would pass a limb between two steps
    auto* collider = root->addComponent<BoxCollider>();
    collider->center = {0, 0, -0.22f};
    collider->size = {0.04f, 0.04f, 0.44f};
    auto* a = root->addComponent<game::arrow>();
    a->scoreAtk = values.whole("scoreAtk", a->scoreAtk);
    a->fxHit = fxHit;

    const PartLook wood{hexColor(0xA8743F), 0.2f, 24.0f};
    const PartLook steel{hexColor(0xC9D1D9), 0.85f, 72.0f};
    const PartLook feather{hexColor(0xD7263D), 0.1f, 8.0f};
    addPrimitive(engine, root, "Shaft", PrimitiveShape::Cylinder, {0, 0, -0.23f}, kAlongZ,
                 {0.014f, 0.46f, 0.014f}, wood);
    addPrimitive(engine, root, "Head", PrimitiveShape::Cone, {0, 0, 0.03f}, kAlongZ, {0.035f, 0.07f, 0.035f},
                 steel);
    for (int i = 0; i < 3; ++i) {
        GameObject* vane = addPrimitive(engine, root, "Feather", PrimitiveShape::Box, {0, 0, -0.41f}, {},
                                        {0.003f, 0.045f, 0.09f}, feather);
        vane->transform().setLocalEulerAngles({0, 0, 120.0f * float(i)});
    }
    return root;
}

template <class Component> engine::Component* takenBy(GameObject& projectile) {
    return projectile.getComponent<Component>();
}

} // namespace

std::vector<ProjectileKind> bowProjectiles() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    return {
        {"arrow",
         {{.key = "scoreAtk",
           .type = Type::WholeNumber,
           .presence = Presence::Conditional,
           .max = maxScoreAtk,
           .takenBy = takenBy<game::arrow>},
          {.key = "fxHit", .type = Type::Effect, .presence = Presence::Optional}},
         arrowProjectile},
    };
}

} // namespace content

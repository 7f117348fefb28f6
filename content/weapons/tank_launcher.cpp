/*
 * Describes the tank launcher, which is made of two objects: the marker that the entry builds, and
 * the tank itself, whose template is registered as a function that builds it from captured values.
 * The registered path links the two and belongs to game::atkTankGun, the component the marker
 * carries. The check compares the entry with the finished projectile and reports a value that is
 * missing or that nothing would read.
 */
#include "content/weapons/tank_launcher.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/tank_model.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/tags.h"
#include "game/weapons/atk_tank.h"
#include "game/weapons/atk_tank_gun.h"
#include "game/weapons/bullet.h"

namespace content {

using namespace engine;

namespace {

GameObject* buildTank(Engine& engine, const KindValues& values, GameObject* projectile, GameObject* fxFire) {
    GameObject* root = engine.createTemplateRoot("atkTank");
    root->setTag(game::tags::atkTank);
    const TankModel model = buildTankModel(engine, *root);

    // Kinematic: the tank goes where it drives, and nothing it meets moves it.
    auto* body = root->addComponent<Rigidbody>();
    body->mass = 30.0f;
    body->isKinematic = true;
    body->useGravity = false;
    auto* collider = root->addComponent<BoxCollider>();
    collider->center = model.colliderCenter;
    collider->size = model.colliderSize;

    auto* tank = root->addComponent<game::atkTank>();
    tank->speed = values.number("speed");
    tank->posXstop = values.number("posXstop");
    // Values that the entry may leave out fall back to the component's own defaults; speed and
    // posXstop are read without one.
    tank->atkCD = values.number("atkCD", tank->atkCD);
    tank->firePoint = &model.firePoint->transform();
    tank->forceCount = values.number("forceCount", tank->forceCount);
    tank->scoreAtk = values.whole("scoreAtk", tank->scoreAtk);
    tank->fxFire = fxFire;
    tank->bullet = projectile;
    tank->atkNumMax = values.whole("atkNumMax", tank->atkNumMax);
    return root;
}

void buildMarker(Engine& engine, const LauncherParts& parts) {
    parts.root.addComponent<game::atkTankGun>();
    // The path is registered once: the first marker built sets the tank, and a later one leaves
    // that registration alone.
    if (engine.resources().hasTemplate(game::atkTankGun::tankTemplatePath)) return;
    // The registered function can run after parts has gone, so it captures its own copy of the
    // values and its own references to the projectile and the effect.
    KindValues values = parts.entry.launcher.values;
    Ref<GameObject> projectile(parts.projectile);
    Ref<GameObject> fxFire(parts.fxFire);
    engine.resources().registerTemplate(game::atkTankGun::tankTemplatePath,
                                        [values, projectile, fxFire](Engine& e) {
                                            return buildTank(e, values, projectile.get(), fxFire.get());
                                        });
}

void expect(std::vector<ValueProblem>& problems, const KindValues& values, std::string_view key,
            const std::string& path, bool read, const std::string& why) {
    // Here read says whether some code would take the value. Read and given, or unread and absent,
    // passes; a mismatch adds one problem, worded by its direction.
    if (read == values.has(key)) return;
    problems.push_back({path, (read ? "missing: " : "no code reads it: ") + why});
}

// The tank hands its force and its score to a projectile's bullet and to nothing else.
std::vector<ValueProblem> checkTank(const WeaponEntry& entry, GameObject* projectile,
                                    const ProjectileKind* projectileKind) {
    std::vector<ValueProblem> problems;
    if (!projectile || !entry.projectile) return problems;
    const KindValues& tank = entry.launcher.values;
    const KindValues& shot = entry.projectile->values;
    const std::string a = "a " + entry.projectile->kind + " projectile";
    // Null when the projectile carries no bullet, which the tests below have to allow for.
    auto* pushed = projectile->getComponent<game::bullet>();

    expect(problems, tank, "forceCount", "tank.forceCount", pushed != nullptr,
           pushed ? a + " carries bullet, which takes the tank's force at every launch"
                  : "the tank hands its force to a projectile's bullet, and " + a + " carries none");
    // The force needs only a bullet, but the score needs one that also pays on a collision. So a
    // projectile pushed through a trigger can require tank.forceCount while tank.scoreAtk is
    // refused.
    const bool scorePaid = pushed && pushed->paysOnCollision();
    expect(problems, tank, "scoreAtk", "tank.scoreAtk", scorePaid,
           scorePaid ? a + " takes the tank's score at every launch"
           : pushed  ? "the tank hands its score to the bullet that pushes " + a +
                          ", and a bullet on a trigger never scores"
                    : "the tank hands its score to a projectile's bullet, and " + a + " carries none");

    // The projectile's own score counts only where the launch does not overwrite it first.
    const ValueRule* own = nullptr;
    // The kind may be null, and then the projectile's own score is not checked.
    if (projectileKind)
        for (const ValueRule& rule : projectileKind->values)
            if (rule.key == "scoreAtk" && rule.takenBy) own = &rule;
    if (own) {
        engine::Component* taker = own->takenBy(*projectile);
        // The same component means the tank writes over it. For a "bullet" shot both pointers are
        // its game::bullet, so projectile.scoreAtk is refused; for "fire" the taker is
        // bullet_fire, so the entry must give it. The null test keeps a projectile with neither
        // component from counting as overwritten, since two nulls compare equal.
        const bool overwritten = taker && taker == pushed;
        expect(problems, shot, "scoreAtk", "projectile.scoreAtk", taker && !overwritten,
               overwritten ? "the tank hands tank.scoreAtk to " + a + " at every launch, before it can score"
                           : a + " scores with its own value, which the tank leaves alone");
    }
    return problems;
}

} // namespace

// The conditional force and score are left for checkTank to settle, as the answer depends on the
// projectile.
LauncherKind tankLauncher() {
    using Type = ValueRule::Type;
    using Presence = ValueRule::Presence;
    // World x lines and a speed along the tank's own forward axis, which may point either way.
    return {
        .name = "tank",
        .values = {{.key = "speed", .min = -100, .max = 100},
                   {.key = "posXstop", .min = -1000, .max = 1000},
                   {.key = "atkCD", .presence = Presence::Optional, .max = 60},
                   {.key = "forceCount", .presence = Presence::Conditional, .max = 1e6},
                   {.key = "scoreAtk",
                    .type = Type::WholeNumber,
                    .presence = Presence::Conditional,
                    .max = maxScoreAtk},
                   // A visit ends after its last shot: a tank with none to fire would never leave.
                   {.key = "atkNumMax",
                    .type = Type::WholeNumber,
                    .presence = Presence::Optional,
                    .min = 1,
                    .max = 100},
                   {.key = "fxFire", .type = Type::Effect, .presence = Presence::Optional}},
        .build = buildMarker,
        .check = checkTank,
    };
}

} // namespace content

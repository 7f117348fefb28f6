// The shipped weapon templates: how each is put together (category, muzzle, bodies, colliders, effects in
// the data's colours that remove themselves, projectiles by kind, a run's timer and a projectile of its
// own on each gun-category weapon), that they are built once, that the
// pistol and the flamethrower score on a body when fired from the pool on real Bullet physics, that a
// value no launch would read is refused, and that kinds registered by name are built and fired.
#include "support/weapon_range.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/game_content.h"
#include "content/weapons/weapon_templates.h"
#include "engine/effects/particle_system.h"
#include "game/battle/auto_fire_cd.h"
#include "game/weapons/effects/arcane_projectile_script.h"
#include "game/weapons/effects/facet_projectile_script.h"
#include "game/weapons/effects/retro_projectile_script.h"
#include "game/weapons/helpers/instantiate_effect_caller.h"
#include "game/weapons/helpers/particle_color_changer.h"
#include "game/weapons/weapon_item.h"

#include "support/fresh_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>
#include <variant>

namespace weapon_range {
namespace {

// Points at the effect templates inside whichever of the three scripts the projectile carries, and
// is null when it carries none. Callers use the null as the test for "not a particle projectile".
// The pointer lasts only as long as that script does.
game::ProjectileParticles* particlesOf(GameObject& projectile) {
    if (auto* s = projectile.getComponent<game::ArcaneProjectileScript>()) return &s->particles;
    if (auto* s = projectile.getComponent<game::FacetProjectileScript>()) return &s->particles;
    if (auto* s = projectile.getComponent<game::RetroProjectileScript>()) return &s->particles;
    return nullptr;
}

// Loads and registers the shipped catalogue anew before each test. A failed assertion in the
// set-up keeps the test body from running, so the tests may use both members without checking the
// load again.
class WeaponTemplates : public Range {
protected:
    content::WeaponCatalogue catalogue;
    // Kept in the catalogue's order: roots[i] was built from catalogue.weapons[i], and the tests
    // walk both with one index.
    std::vector<Ref<GameObject>> roots;

    void SetUp() override {
        Range::SetUp();
        auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded))
            << std::get<std::string>(loaded);
        catalogue = std::get<content::WeaponCatalogue>(loaded);
        auto built = content::registerWeaponTemplates(engine, catalogue);
        ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(built))
            << std::get<std::string>(built);
        roots = std::get<std::vector<Ref<GameObject>>>(built);
    }
    // Checks that an effect is a template that ends by itself. Both settings matter: the stop
    // action comes only when the system stops, and a looping one would not stop. The assertions
    // here end this helper, not the test that called it, so a caller goes on to its next check
    // after a failure.
    static void expectSelfRemovingEffect(const GameObject* fx, const std::string& what,
                                         const content::EffectChoice* choice) {
        ASSERT_NE(fx, nullptr) << what;
        // Has to come before the colour check, which reads through this pointer. It fails when a
        // template has an effect that the data doesn't name.
        ASSERT_NE(choice, nullptr) << what << ": not in the data";
        EXPECT_TRUE(fx->isTemplate()) << what;
        auto* particles = fx->getComponent<ParticleSystem>();
        ASSERT_NE(particles, nullptr) << what;
        EXPECT_EQ(particles->stopAction, StopAction::Destroy) << what;
        EXPECT_FALSE(particles->looping) << what;
        EXPECT_EQ(particles->startColor, glm::vec4(choice->color, 1.0f)) << what << ": the data's colour";
    }
};

TEST_F(WeaponTemplates, EachGunIsOfItsCategoryWithAMuzzleClearOfItsKinematicBody) {
    // Checked first because the loop uses one index for both lists.
    ASSERT_EQ(roots.size(), catalogue.weapons.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        const content::WeaponEntry& entry = catalogue.weapons[i];
        if (entry.launcher.kind != "gun") continue; // the other launchers have tests of their own
        GameObject* root = roots[i].get();
        ASSERT_NE(root, nullptr) << entry.id;
        EXPECT_TRUE(root->isTemplate());
        EXPECT_EQ(root->name(), entry.name);
        auto* item = root->getComponent<game::WeaponItem>();
        ASSERT_NE(item, nullptr) << entry.id;
        EXPECT_EQ(item->Category, entry.category);
        if (entry.launcher.kind != "gun") continue;
        auto* g = root->getComponent<game::gun>();
        ASSERT_NE(g, nullptr) << entry.id;
        const content::KindValues& values = entry.launcher.values;
        EXPECT_FLOAT_EQ(g->atkCD, values.number("atkCD"));
        EXPECT_FLOAT_EQ(g->forceCount, values.number("forceCount"));
        EXPECT_FLOAT_EQ(g->piancha, values.number("piancha"));
        EXPECT_EQ(g->scoreAtk, values.whole("scoreAtk", 10));
        ASSERT_TRUE(g->firePoint) << entry.id;
        EXPECT_EQ(g->firePoint->gameObject().name(), "firePoint");
        EXPECT_EQ(g->firePoint->gameObject().parent(), root);

        auto* body = root->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << entry.id;
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(body->useGravity) << "it drops when released";
        auto* box = root->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << entry.id;
        EXPECT_FALSE(box->isTrigger);
        glm::vec3 muzzle = g->firePoint->localPosition();
        // The front face of the box lies at its centre plus half its depth. With a centre at 0.1
        // and a depth of 0.6 that is 0.4, so the muzzle must lie beyond 0.42. The margin of 0.02
        // keeps a shot from starting on the surface itself.
        EXPECT_GT(muzzle.z, box->center.z + box->size.z / 2 + 0.02f)
            << entry.id << ": shots would start inside the gun";
        EXPECT_GT(root->childCount(), 2u) << entry.id << ": a model of several primitives";

        // A gun whose projectile shows its own muzzle flash has none of its own.
        if (values.effect("fxFire"))
            expectSelfRemovingEffect(g->fxFire.get(), entry.id + " fxFire", values.effect("fxFire"));
        else
            EXPECT_FALSE(g->fxFire) << entry.id;
    }
    EXPECT_EQ(catalogue.weapons[0].projectile->kind, "bullet") << "weapon 0 is the pistol";
}

// A gun-category weapon can be put on an auto-fire spot, and two runs at once never share a pool: each
// fires a projectile template of its own.
TEST_F(WeaponTemplates, EveryGunCategoryWeaponTimesItsRunAndFiresAProjectileOfItsOwn) {
    // Maps a projectile template to the first weapon found firing it. An emplace on a key already
    // present leaves the old value, so the failure message can name both weapons that share a
    // template.
    std::map<const GameObject*, std::string> firedBy;
    for (size_t i = 0; i < roots.size(); ++i) {
        const content::WeaponEntry& entry = catalogue.weapons[i];
        const bool gunCategory = entry.category == game::WeaponCategory::Gun;
        // Compares two truths, so it fails both ways: a gun-category weapon without the timer, and
        // a weapon of another category that has one.
        EXPECT_EQ(roots[i]->getComponent<game::autoFireCD>() != nullptr, gunCategory) << entry.id;
        if (!gunCategory) continue;
        // Looked up by the launcher's shared type and not as a gun, because the category says
        // nothing about which launcher block the entry uses.
        auto* launcher = roots[i]->getComponent<game::AimedLauncher>();
        ASSERT_NE(launcher, nullptr) << entry.id << ": a gun, a bow or a prop launcher auto-fires";
        ASSERT_TRUE(launcher->bullet) << entry.id;
        auto [at, fresh] = firedBy.emplace(launcher->bullet.get(), entry.id);
        EXPECT_TRUE(fresh) << entry.id << " fires the projectile template of " << at->second;
    }
    EXPECT_GE(firedBy.size(), 3u) << "enough guns to fill the three spots with different ones";
}

// Every projectile is a template with a body and the hit effect its data chooses; the shipped kinds are
// also checked for what makes each of them fly and score.
TEST_F(WeaponTemplates, EachGunsProjectileIsBuiltForItsKind) {
    for (size_t i = 0; i < roots.size(); ++i) {
        const content::WeaponEntry& entry = catalogue.weapons[i];
        if (entry.launcher.kind != "gun") continue;
        GameObject* shot = roots[i]->getComponent<game::gun>()->bullet.get();
        ASSERT_NE(shot, nullptr) << entry.id;
        EXPECT_TRUE(shot->isTemplate());
        auto* body = shot->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << entry.id;
        const content::KindValues& values = entry.projectile->values;
        const std::string fxHitPath = content::weaponTemplatePath(entry) + "/fxHit";
        // Holds both ways: a hit effect named in the data must be registered, and one not named
        // must not be. It also guards the next line, which loads the template only when the data
        // names it.
        ASSERT_EQ(engine.resources().hasTemplate(fxHitPath), values.has("fxHit")) << entry.id;
        GameObject* fxHit = values.has("fxHit") ? engine.resources().loadTemplate(fxHitPath) : nullptr;
        if (fxHit) expectSelfRemovingEffect(fxHit, entry.id + " fxHit", values.effect("fxHit"));

        const std::string& kind = entry.projectile->kind;
        // The kinds differ mainly in how they touch a body. A projectile that fits none of the
        // branches below gets just the general checks above, so a new shipped kind needs a branch
        // of its own.
        if (kind == "bullet") {
            EXPECT_FALSE(body->useGravity);
            EXPECT_TRUE(body->continuous);
            auto* b = shot->getComponent<game::bullet>();
            ASSERT_NE(b, nullptr);
            EXPECT_FLOAT_EQ(b->forceCount, values.number("forceCount"));
            EXPECT_FALSE(shot->getComponent<SphereCollider>()->isTrigger);
            // Also covers a bullet without a hit effect: fxHit is null then, and the component's
            // reference must be null as well.
            EXPECT_EQ(b->fxHit.get(), fxHit);
        } else if (kind == "fire") {
            EXPECT_FALSE(body->useGravity);
            EXPECT_TRUE(body->continuous);
            // A flame splits the work over two components: bullet carries the force and
            // bullet_fire carries the score. The collider is a trigger, on which bullet does not
            // score, so a missing bullet_fire would leave a flame that pushes and pays nothing.
            ASSERT_NE(shot->getComponent<game::bullet>(), nullptr) << "the push";
            EXPECT_FLOAT_EQ(shot->getComponent<game::bullet>()->forceCount, values.number("forceCount"));
            ASSERT_NE(shot->getComponent<game::bullet_fire>(), nullptr);
            EXPECT_EQ(shot->getComponent<game::bullet_fire>()->scoreAtk, values.whole("scoreAtk"));
            EXPECT_TRUE(shot->getComponent<SphereCollider>()->isTrigger);
        } else if (kind == "light") {
            EXPECT_FALSE(body->useGravity);
            // The beam is kinematic because it reaches its target by growing, at scaleSpeed, and
            // not by being pushed. It carries no bullet, so its hit effect is looked up on
            // bullet_light.
            EXPECT_TRUE(body->isKinematic);
            auto* light = shot->getComponent<game::bullet_light>();
            ASSERT_NE(light, nullptr);
            EXPECT_FLOAT_EQ(light->scaleSpeed, values.number("scaleSpeed"));
            EXPECT_TRUE(shot->getComponent<BoxCollider>()->isTrigger);
            EXPECT_NE(shot->findChild("hitPoint"), nullptr);
            EXPECT_EQ(light->fxHit.get(), fxHit);
        } else if (game::ProjectileParticles* p = particlesOf(*shot)) {
            // A particle projectile: a solid bullet that the gun pushes, its look all in its script's
            // templates; every listed trail sits right under the body, where the hit looks for it.
            EXPECT_FALSE(body->useGravity);
            EXPECT_TRUE(body->continuous);
            ASSERT_NE(shot->getComponent<game::bullet>(), nullptr) << entry.id;
            EXPECT_FALSE(shot->getComponent<SphereCollider>()->isTrigger)
                << entry.id << ": it scores on a collision";
            // All three templates must be there before the lines below read through them, so this
            // stops the test at the first gun that lacks one.
            ASSERT_TRUE(p->projectileParticle && p->muzzleParticle && p->impactParticle) << entry.id;
            EXPECT_NE(p->projectileParticle->getComponent<ParticleSystem>(), nullptr) << entry.id;
            ASSERT_FALSE(p->trailParticles.empty()) << entry.id;
            for (const auto& trail : p->trailParticles) {
                ASSERT_TRUE(trail) << entry.id;
                // A direct child is asked for, not just a descendant: a trail nested one level
                // deeper fails here.
                EXPECT_EQ(trail->parent(), p->projectileParticle.get()) << entry.id;
                EXPECT_NE(trail->name().find("Trail"), std::string::npos) << entry.id;
                EXPECT_EQ(trail->getComponent<ParticleSystem>()->simulationSpace, SimulationSpace::World)
                    << entry.id << ": a trail stays where it was emitted";
            }
            EXPECT_EQ(shot->childCount(), 0u) << entry.id << ": effects come with each launch";
        }
    }
}

// One particle-projectile gun of each script is shipped, and the timed effect chain and the colour
// changer are each used by one of their effects.
TEST_F(WeaponTemplates, EachEffectScriptIsShippedAndTheChainAndTheColourChangerAreUsed) {
    // Guns sharing a script count once. Only the three names below can enter the set, so comparing
    // it with the full set at the end asks whether each script turned up at least once.
    std::set<std::string> scripts;
    bool chained = false, recoloured = false;
    for (const auto& root : roots) {
        auto* g = root->getComponent<game::gun>();
        // Entries with another launcher, or a gun without a projectile, are passed over here; the
        // tests above say which weapons must have one.
        if (!g || !g->bullet) continue;
        GameObject& shot = *g->bullet;
        if (shot.getComponent<game::ArcaneProjectileScript>()) scripts.insert("arcane");
        if (shot.getComponent<game::FacetProjectileScript>()) scripts.insert("facet");
        if (shot.getComponent<game::RetroProjectileScript>()) scripts.insert("retro");
        if (game::ProjectileParticles* p = particlesOf(shot)) {
            // Only the muzzle and impact effects are searched, so a chain or a colour changer on
            // the flying particle or on a trail would not count towards the two flags.
            for (GameObject* fx : {p->muzzleParticle.get(), p->impactParticle.get()}) {
                if (auto* chain = fx->getComponent<game::instantiateEffectCaller>()) {
                    chained = true;
                    for (const auto& entry : chain->chainEffectList) {
                        EXPECT_TRUE(entry.Effect);
                        ASSERT_TRUE(entry.effectLocator);
                        // Climbing from the locator to its root and comparing transforms by
                        // address shows that both belong to one object tree. A locator in another
                        // tree would keep its own place wherever a copy of the effect was spawned.
                        EXPECT_EQ(&entry.effectLocator->gameObject().root()->transform(), &fx->transform())
                            << "a locator inside the effect, so that a copy spawns at its own";
                        // Strictly less: with a limit of 1 an entry at 0.9 passes and one at 1
                        // fails.
                        EXPECT_LT(entry.activateTimer, chain->timeLimit);
                    }
                }
                if (auto* changer = fx->getComponent<game::particleColorChanger>()) {
                    recoloured = changer->applyChanges || changer->Keep_applyChanges;
                    // The same test of belonging as for the locators: a system to be recoloured
                    // must exist and sit in the effect's own tree, or a copy would have nothing of
                    // its own to recolour.
                    for (const auto& change : changer->colorChangeList)
                        for (const auto& system : change.colored_ParticleSystem)
                            EXPECT_TRUE(system &&
                                        &system->gameObject().root()->transform() == &fx->transform());
                }
            }
        }
    }
    EXPECT_EQ(scripts, (std::set<std::string>{"arcane", "facet", "retro"}));
    EXPECT_TRUE(chained);
    EXPECT_TRUE(recoloured);
}

TEST_F(WeaponTemplates, TemplatesAreBuiltOnceAndEffectsRemoveThemselves) {
    // The fixture has already registered this catalogue with this engine, so a second call must
    // hand back the same objects. They are compared by address, since rebuilt templates could look
    // just the same.
    auto built = content::registerWeaponTemplates(engine, catalogue);
    ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(built));
    const auto& again = std::get<std::vector<Ref<GameObject>>>(built);
    ASSERT_EQ(again.size(), roots.size());
    for (size_t i = 0; i < roots.size(); ++i)
        EXPECT_EQ(again[i].get(), roots[i].get());

    begin();
    std::vector<Ref<GameObject>> effects;
    for (const auto& root : roots) {
        auto* g = root->getComponent<game::gun>();
        if (!g) continue;
        if (g->fxFire) effects.emplace_back(engine.instantiate(*g->fxFire, {0, 1, 0}, glm::quat(1, 0, 0, 0)));
        // Reaches the hit effect through bullet, so projectiles that keep theirs elsewhere, such
        // as the laser's beam, add nothing here. Copies are spawned and the templates stay as they
        // are.
        if (auto* b = g->bullet->getComponent<game::bullet>(); b && b->fxHit)
            effects.emplace_back(engine.instantiate(*b->fxHit, {0, 1, 0}, glm::quat(1, 0, 0, 0)));
    }
    // Seen alive first, after two steps, so that the check for their absence below can't pass on
    // effects that never appeared.
    steps(2);
    for (const auto& fx : effects)
        EXPECT_TRUE(fx);
    // The references turn false once their objects are destroyed. This sets an upper bound on the
    // data: a muzzle flash or bullet hit effect that lasts longer than about a second fails the
    // test.
    seconds(1);
    for (const auto& fx : effects)
        EXPECT_FALSE(fx);
}

// The laser's beam has to grow to reach the body, which the physics world does not yet follow (see the
// disabled beam test with the projectiles).
TEST_F(WeaponTemplates, ThePistolAndTheFlamethrowerScoreOnABody) {
    for (size_t i = 0; i < roots.size(); ++i) {
        if (catalogue.weapons[i].launcher.kind != "gun" || catalogue.weapons[i].projectile->kind == "light")
            continue;
        SCOPED_TRACE(catalogue.weapons[i].id);
        // Straight ahead of the gun placed at the origin below, 2.5 along z, the direction in
        // which the muzzles point.
        Rigidbody* part = addTarget({0, 0.9f, 2.5f});
        begin();
        // The manager and its coins carry over from one weapon to the next, so each weapon is
        // measured against the count just before it.
        int before = manager->coinCount;
        game::gun* g = place(roots[i].get(), {0, 0, 0});
        // Nothing is fired by hand: the placed gun shoots as time runs. With the flamethrower's
        // cooldown of 0.08 this leaves room for about 18 shots.
        seconds(1.5);
        EXPECT_GT(manager->coinCount, before);
        // Gun and target go at once, so that the next weapon can't be credited with this gun's
        // hits or aim at this body.
        engine.destroyImmediate(&g->gameObject());
        engine.destroyImmediate(&part->gameObject());
        steps(1);
    }
}

std::string shippedCatalogueText() {
    std::ifstream in(content::weaponCataloguePath());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The position of the shipped entry `id`: the catalogue's order is not fixed.
size_t indexOf(const std::string& id) {
    // Loads the shipped file again on each call. The loop works on a reference into that result,
    // which lives to the end of the function. An unknown id is recorded as a failure and gives the
    // size, one past the last entry, so the result is fit for a message but not for indexing.
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].id == id) return i;
    ADD_FAILURE() << "no shipped weapon " << id;
    return weapons.size();
}

// Takes the text by value, so the caller's copy stays whole for the next case. Only the first
// occurrence changes. When nothing matches, the failure is recorded and the text returned
// unedited, because a fatal assertion can't be used in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Whether a launch reads a value is only known with both blocks: a gun's score reaches a bullet, a beam or
// a flame, but a flame's bullet sits on a trigger and never pays; a gun's force reaches bullets only; and
// the gun overwrites a bullet's and a beam's own score at every launch.
TEST(WeaponValues, AValueNoLaunchReadsIsRefusedAndOneItNeedsIsAskedFor) {
    struct Case {
        std::string from, to;
        std::string id;      // the entry changed, found by its id wherever the catalogue puts it
        std::string message; // after "weapons[i]."
    };
    // The first four cases add a value that the pairing of gun and projectile leaves unread, and
    // the last three take away one it needs. The laser's added force is 0, which shows that giving
    // the value at all is refused, whatever its size.
    const Case cases[] = {
        {"\"piancha\": 6,", "\"piancha\": 6, \"scoreAtk\": 2,", "flamethrower",
         "gun.scoreAtk: no code reads it: the gun hands its score to the bullet that pushes a fire "
         "projectile, and a bullet on a trigger never scores"},
        {"\"gun\": {\"atkCD\": 0.6,", "\"gun\": {\"atkCD\": 0.6, \"forceCount\": 0,", "laser",
         "gun.forceCount: no code reads it: the gun hands its force to a projectile's bullet, and a light "
         "projectile carries none"},
        {"\"kind\": \"bullet\", \"forceCount\": 60,",
         "\"kind\": \"bullet\", \"forceCount\": 60, \"scoreAtk\": 10,", "pistol",
         "projectile.scoreAtk: no code reads it: the gun hands gun.scoreAtk to a bullet projectile at every "
         "launch, before it can score"},
        {"\"scaleSpeed\": 0.2,", "\"scaleSpeed\": 0.2, \"scoreAtk\": 15,", "laser",
         "projectile.scoreAtk: no code reads it: the gun hands gun.scoreAtk to a light projectile at every "
         "launch, before it can score"},
        {"\"piancha\": 1.5, \"scoreAtk\": 10,", "\"piancha\": 1.5,", "pistol",
         "gun.scoreAtk: missing: a bullet projectile takes the gun's score at every launch"},
        {"\"atkCD\": 0.08, \"forceCount\": 40,", "\"atkCD\": 0.08,", "flamethrower",
         "gun.forceCount: missing: a fire projectile carries bullet, which takes the gun's force at every "
         "launch"},
        {"\"kind\": \"fire\", \"forceCount\": 40, \"scoreAtk\": 2}",
         "\"kind\": \"fire\", \"forceCount\": 40}", "flamethrower",
         "projectile.scoreAtk: missing: a fire projectile scores with its own value, which the gun leaves "
         "alone"},
    };
    const std::string shipped = shippedCatalogueText();
    {
        // The control: the unedited file must register, or a refusal below might have nothing to
        // do with the edit. The block ends this engine's life before the cases make theirs.
        Engine engine;
        auto parsed = content::parseWeaponCatalogue(shipped, "weapons.json");
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(parsed));
        auto built = content::registerWeaponTemplates(engine, std::get<content::WeaponCatalogue>(parsed));
        ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(built))
            << "the shipped file reads every value it gives: " << std::get<std::string>(built);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The name passed here is only a label and opens the message word for word, so it need not
        // be the path the text was read from.
        auto parsed = content::parseWeaponCatalogue(replaced(shipped, c.from, c.to), "data/weapons.json");
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(parsed))
            << std::get<std::string>(parsed);
        Engine engine;
        auto built = content::registerWeaponTemplates(engine, std::get<content::WeaponCatalogue>(parsed));
        ASSERT_TRUE(std::holds_alternative<std::string>(built)) << "accepted";
        // The whole message is compared, so only the one complaint may appear. The index is taken
        // from the shipped file, which works because an edit changes values inside an entry and
        // never the order of entries.
        EXPECT_EQ(std::get<std::string>(built),
                  "data/weapons.json: weapons[" + std::to_string(indexOf(c.id)) + "]." + c.message);
    }
}

// The same check stops the game's start, with the message the player's terminal shows.
TEST(WeaponValues, TheGameDoesNotStartOnAValueNoLaunchReads) {
    namespace fs = std::filesystem;
    // Must stay in scope until the end of the test, as the path below is a reference into it.
    const test_support::FreshFolder fresh("rr-weapons");
    const fs::path& data = fresh.path();
    // The accessories are copied unchanged, so the edited weapons file is the only thing that can
    // stop the start.
    fs::copy_file(fs::path(content::weaponCataloguePath()).parent_path() / "accessories.json",
                  data / "accessories.json", fs::copy_options::overwrite_existing);
    // The stream is a temporary: it closes, and so writes out its text, at the end of this
    // statement, before anything reads the file. The shipped text is also fetched before
    // RR_DATA_DIR is changed.
    std::ofstream(data / "weapons.json") << replaced(shippedCatalogueText(), "\"gun\": {\"atkCD\": 0.6,",
                                                     "\"gun\": {\"atkCD\": 0.6, \"forceCount\": 0,");
    const char* before = std::getenv("RR_DATA_DIR");
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv.
    const std::string restore = before ? before : "";
    setenv("RR_DATA_DIR", data.c_str(), 1);

    Engine engine;
    std::string error;
    const content::ContentStatus status = content::registerGameContent(engine, error);
    // Put back before the checks: indexOf below loads the shipped catalogue again, and the
    // environment is shared with the tests that run later in this process.
    if (restore.empty())
        unsetenv("RR_DATA_DIR");
    else
        setenv("RR_DATA_DIR", restore.c_str(), 1);

    EXPECT_EQ(status, content::ContentStatus::BrokenData);
    EXPECT_EQ(error, (data / "weapons.json").string() + ": weapons[" + std::to_string(indexOf("laser")) +
                         "].gun.forceCount: no code reads it: the gun hands its force to a "
                         "projectile's bullet, and a light projectile carries none");
}

// Stands in for a launcher not built yet: it keeps what the weapon's builder hands it.
class TestLauncher final : public Component {
    ENGINE_COMPONENT(TestLauncher)
public:
    Ref<GameObject> projectile;
    Ref<GameObject> fxFire;
    Ref<GameObject> firePoint;
    // Starts at 0, so the 0.7 found later can only have come through the builder.
    float atkCD = 0;
    void fields(FieldVisitor& v) override {
        v("projectile", projectile);
        v("fxFire", fxFire);
        v("firePoint", firePoint);
        v("atkCD", atkCD);
    }
};

// A new projectile kind and a builder for a coming launcher, registered by name for this test only: the
// catalogue takes the names, the templates come out of the builders, and a gun fires the new kind.
TEST_F(Range, KindsRegisteredByNameAreBuiltAndTheNewProjectileFlies) {
    // A copy of the shipped kinds, which takes the additions for this test alone. The refusal
    // checked further down relies on the shipped set still lacking the pellet.
    content::WeaponKinds kinds = content::shippedWeaponKinds();
    kinds.add(content::ProjectileKind{
        .name = "pellet",
        .values = {{.key = "forceCount", .max = 1e6}},
        .build = [](Engine& e, std::string name, const content::KindValues& values, GameObject*) {
            GameObject* t = e.createTemplateRoot(std::move(name));
            auto* body = t->addComponent<Rigidbody>();
            body->mass = 0.05f;
            body->useGravity = false;
            body->continuous = true;
            // Left a solid collider, not a trigger, because this kind scores through bullet, and
            // bullet pays on a collision.
            t->addComponent<SphereCollider>()->radius = 0.05f;
            t->addComponent<SpawnMark>();
            t->addComponent<game::bullet>()->forceCount = values.number("forceCount");
            return t;
        }});
    // Starts from the shipped bow, so the name and the values the parser accepts stay the same,
    // and only the check and the builder are replaced.
    content::LauncherKind bow = *kinds.launcher("bow");
    bow.check = {}; // the stand-in reads what it reads, not what the bow would
    bow.build = [](Engine&, const content::LauncherParts& parts) {
        auto* l = parts.root.addComponent<TestLauncher>();
        l->projectile = parts.projectile;
        l->fxFire = parts.fxFire;
        l->firePoint = parts.model.firePoint;
        l->atkCD = parts.entry.launcher.values.number("atkCD");
    };
    // Added under a name the set already holds, and this builder has to be the one used: the
    // lookup of TestLauncher below fails if the shipped bow's still runs.
    kinds.add(bow);

    // The order matters below: roots[0] is the pellet gun and roots[1] the longbow. The longbow
    // joins the new builder to a shipped projectile kind, and the pellet gun joins the shipped gun
    // to a new one, so each registration is tried on its own.
    const std::string text = R"({"weapons": [
      {"id": "pellets", "name": "Pellet gun", "category": "Gun", "price": 0, "model": "pistol",
       "gun": {"atkCD": 0.2, "forceCount": 30, "scoreAtk": 7},
       "projectile": {"kind": "pellet", "forceCount": 30}},
      {"id": "longbow", "name": "Longbow", "category": "Weapon", "price": 90, "model": "laser",
       "bow": {"atkCD": 0.7, "forceCount": 300, "scoreAtk": 20,
               "fxFire": {"effect": "muzzleFlash", "color": "#FFFFFF"}},
       "projectile": {"kind": "fire", "forceCount": 0, "scoreAtk": 20}}
    ]})";
    // An unknown projectile kind is already turned away in parsing. The same text passes below
    // once the extended kinds are given, and the registration needs those same kinds to find the
    // builders.
    auto refused = content::parseWeaponCatalogue(text, "weapons.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << "the shipped kinds have no pellet";
    auto parsed = content::parseWeaponCatalogue(text, "weapons.json", kinds);
    ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(parsed)) << std::get<std::string>(parsed);
    auto built = content::registerWeaponTemplates(engine, std::get<content::WeaponCatalogue>(parsed), kinds);
    ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(built)) << std::get<std::string>(built);
    const auto& roots = std::get<std::vector<Ref<GameObject>>>(built);
    ASSERT_EQ(roots.size(), 2u);

    GameObject* longbow = roots[1].get();
    EXPECT_EQ(longbow->getComponent<game::WeaponItem>()->Category, game::WeaponCategory::Weapon);
    auto* launcher = longbow->getComponent<TestLauncher>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_FLOAT_EQ(launcher->atkCD, 0.7f);
    ASSERT_TRUE(launcher->projectile);
    EXPECT_NE(launcher->projectile->getComponent<game::bullet_fire>(), nullptr);
    ASSERT_TRUE(launcher->fxFire);
    // Each pair FF is 255 of 255, so the colour is 1, 1, 1, and with the alpha of 1 the vector is
    // all ones.
    EXPECT_EQ(launcher->fxFire->getComponent<ParticleSystem>()->startColor, glm::vec4(1.0f));
    ASSERT_TRUE(launcher->firePoint);
    EXPECT_EQ(launcher->firePoint->parent(), longbow) << "the model's muzzle";

    addTarget({0, 0.9f, 2.5f});
    begin();
    game::gun* g = place(roots[0].get(), {0, 0, 0});
    ASSERT_NE(g, nullptr);
    // Makes sure that the 7 from the text reached the placed gun, since the divisibility check at
    // the end rests on it.
    EXPECT_EQ(g->scoreAtk, 7);
    // At a cooldown of 0.2 this leaves time for about seven shots.
    seconds(1.5);
    EXPECT_FALSE(SpawnMark::spawned.empty()) << "pellets were pooled";
    EXPECT_GT(manager->coinCount, 0) << "and scored";
    // Each hit should pay the gun's 7, so two hits give 14. A remainder would mean that a pellet
    // paid some other score, such as one of its own that the gun had not overwritten at launch.
    EXPECT_EQ(manager->coinCount % 7, 0);
}

} // namespace
} // namespace weapon_range

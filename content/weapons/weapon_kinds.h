// The kinds a weapon catalogue entry is made of, each registered under the name the data file uses for
// it: launchers (the block "gun", "bow", ...), projectiles ("kind" of the block "projectile"), models
// ("model") and effects ("effect" of "fxFire" and "fxHit"). A kind says which values its block holds and
// how to build its part of the weapon's templates. The catalogue accepts only names and values that a
// kind declares, so a new weapon is an entry in content/data/weapons.json plus, for a new part, one
// builder added to shippedWeaponKinds().
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Component;
class Engine;
class GameObject;
} // namespace engine

namespace content {

struct WeaponEntry;

// A spawned effect as the data chooses it: which effect builder, in which colour.
struct EffectChoice {
    std::string effect;
    glm::vec3 color{1.0f};
};

// One key of a kind's block and what it may hold.
struct ValueRule {
    enum class Type { Number, WholeNumber, Effect };
    // Whether the catalogue insists on the key. `Conditional` keys are asked for or refused once the
    // weapon is built, by whether its launcher hands them on to something that reads them.
    enum class Presence { Required, Optional, Conditional };

    std::string key;
    Type type = Type::Number;
    Presence presence = Presence::Required;
    double min = 0;
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false; // the value must be greater than `min`, not only equal
    // Projectile values only: the component of the built projectile that takes the value, so that a
    // launcher can tell when it overwrites it at launch.
    std::function<engine::Component*(engine::GameObject& projectile)> takenBy = {};
};

// The coins one hit may pay ("scoreAtk" of every kind): a thousand times the usual 10 is already more
// than any weapon of a game like this one needs, and a score past it would only drown the counter.
inline constexpr double maxScoreAtk = 10000;

// The values of one block, as its kind's rules accepted them.
class KindValues {
public:
    bool has(std::string_view key) const;
    float number(std::string_view key, float fallback = 0) const;
    int whole(std::string_view key, int fallback = 0) const;
    const EffectChoice* effect(std::string_view key) const;

    void setNumber(std::string key, double value);
    void setEffect(std::string key, EffectChoice effect);

private:
    std::vector<std::pair<std::string, double>> numbers_;
    std::vector<std::pair<std::string, EffectChoice>> effects_;
};

// A block of an entry: the kind's name and its values.
struct KindBlock {
    std::string kind;
    KindValues values;
};

// What a model gives the weapon built around it.
struct BuiltModel {
    engine::GameObject* firePoint = nullptr; // the muzzle, a child of the root
    glm::vec3 colliderCenter{0.0f};          // the weapon's box collider, in the root's space
    glm::vec3 colliderSize{0.1f};
};

// What a launcher's builder works with: the weapon's root (model, body, collider and WeaponItem already
// on it) and the templates built from the entry's other blocks.
struct LauncherParts {
    const WeaponEntry& entry;
    engine::GameObject& root;
    const BuiltModel& model;
    engine::GameObject* projectile = nullptr; // none for a launcher that is its own projectile
    engine::GameObject* fxFire = nullptr;     // none when the entry has no fxFire
    engine::GameObject* fxHit = nullptr;      // a launcher that is its own projectile: its block's fxHit
};

// A value that the built weapon never reads, or one that it reads and the entry does not give.
struct ValueProblem {
    std::string path; // from the entry: "gun.scoreAtk", "projectile.scoreAtk"
    std::string problem;
};

struct ProjectileKind {
    std::string name; // "kind" of the projectile block
    std::vector<ValueRule> values = {};
    // Builds the template root named `name`; `fxHit` is none when the entry has no fxHit.
    std::function<engine::GameObject*(engine::Engine&, std::string name, const KindValues&,
                                      engine::GameObject* fxHit)>
        build = {};
};

struct LauncherKind {
    std::string name; // the key of its block in an entry
    std::vector<ValueRule> values = {};
    bool firesProjectile = true; // false: the weapon is itself the pooled projectile (the knife)
    // Adds the launcher's component to the root. None: the kind can be described but not built yet.
    std::function<void(engine::Engine&, const LauncherParts&)> build = {};
    // With the templates built: what of the entry's values (its own block's and its projectile's) the
    // launch would never read, or would read and miss. None: every value given is read.
    std::function<std::vector<ValueProblem>(const WeaponEntry&, engine::GameObject* projectile,
                                            const ProjectileKind* projectileKind)>
        check = {};
};

struct ModelKind {
    std::string name;
    std::function<BuiltModel(engine::Engine&, engine::GameObject& root)> build = {};
};

struct EffectKind {
    std::string name;
    std::string title; // copies are named "<weapon id> <title>": "pistol muzzle flash"
    std::function<engine::GameObject*(engine::Engine&, std::string name, const glm::vec3& color)> build = {};
};

// The kinds a catalogue may name, by name. Adding a kind of a name already present replaces it, so a
// builder can join a kind that was only described.
class WeaponKinds {
public:
    void add(LauncherKind kind);
    void add(ProjectileKind kind);
    void add(ModelKind kind);
    void add(EffectKind kind);

    const LauncherKind* launcher(std::string_view name) const;
    const ProjectileKind* projectile(std::string_view name) const;
    const ModelKind* model(std::string_view name) const;
    const EffectKind* effect(std::string_view name) const;

    const std::vector<LauncherKind>& launchers() const { return launchers_; }
    // "bullet, fire, light": the names of one list, for messages.
    std::string launcherNames() const;
    std::string projectileNames() const;
    std::string modelNames() const;
    std::string effectNames() const;

private:
    std::vector<LauncherKind> launchers_;
    std::vector<ProjectileKind> projectiles_;
    std::vector<ModelKind> models_;
    std::vector<EffectKind> effects_;
};

// Every kind the game ships.
const WeaponKinds& shippedWeaponKinds();

} // namespace content

// The weapon and projectile components the projectile pool knows: which weapons fire from it (and
// so get its reference and name their projectile template), and what each projectile component
// needs put back when a copy returns. Each kind is one line in pooled_kinds.cpp; the pool itself
// never names a weapon type, so a new weapon or projectile joins by adding its line there.
#pragma once

#include <optional>
#include <span>

namespace engine {
class GameObject;
}

namespace game {

class ObjectsPooler;

namespace pooled_kinds {

// Not of this kind: nullopt. Of this kind: hands the weapon `pool` and gives the template it fires
// (which may be none when the weapon has no projectile set).
using FiringLookup = std::optional<engine::GameObject*> (*)(engine::GameObject& weapon, ObjectsPooler& pool);
using ResetHook = void (*)(engine::GameObject& copy);

// In the order the pool asks them: the first kind a weapon carries decides.
std::span<const FiringLookup> firingWeapons();

// Weapons whose template is itself pooled (the knife): the pointer control places a pooled copy and
// runs its start routine instead of creating a new one.
struct SelfPooledWeapon {
    bool (*carries)(const engine::GameObject& weapon);
    void (*begin)(engine::GameObject& copy); // the weapon's start routine on a placed copy
};
std::span<const SelfPooledWeapon> selfPooledWeapons();
const SelfPooledWeapon* selfPooledKindOf(const engine::GameObject& weapon);

// Weapons that are handed the pool on their template instead of starting it (the tank marker):
// true when the weapon is of such a kind and now holds `pool`.
using PoolOnTemplate = bool (*)(engine::GameObject& weapon, ObjectsPooler& pool);
std::span<const PoolOnTemplate> poolOnTemplateWeapons();
bool handPoolToTemplate(engine::GameObject& weapon, ObjectsPooler& pool);

// Kinds can also join while the game runs (tests bring their own until the real kinds exist); each
// registration lasts as long as the returned token.
class Registration {
public:
    Registration() = default;
    Registration(Registration&& o) noexcept : undo_(o.undo_) { o.undo_ = nullptr; }
    Registration& operator=(Registration&&) = delete;
    ~Registration() {
        if (undo_) undo_();
    }

private:
    friend Registration addFiringWeapon(FiringLookup);
    friend Registration addSelfPooledWeapon(SelfPooledWeapon);
    friend Registration addPoolOnTemplateWeapon(PoolOnTemplate);
    explicit Registration(void (*undo)()) : undo_(undo) {}
    void (*undo_)() = nullptr;
};
[[nodiscard]] Registration addFiringWeapon(FiringLookup kind);
[[nodiscard]] Registration addSelfPooledWeapon(SelfPooledWeapon kind);
[[nodiscard]] Registration addPoolOnTemplateWeapon(PoolOnTemplate kind);
// Before the copy's body is stopped and parked at the origin: hit flags, unsticking from the dummy.
std::span<const ResetHook> resetsBeforeParking();
// After parking, before the copy is deactivated: the effects and chunks it carries as children.
std::span<const ResetHook> resetsAfterParking();

} // namespace pooled_kinds
} // namespace game

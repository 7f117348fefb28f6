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
// Before the copy's body is stopped and parked at the origin: hit flags, unsticking from the dummy.
std::span<const ResetHook> resetsBeforeParking();
// After parking, before the copy is deactivated: the effects and chunks it carries as children.
std::span<const ResetHook> resetsAfterParking();

} // namespace pooled_kinds
} // namespace game

// The registration of every shipped weapon kind: one line per builder.
#include "content/weapons/bow_launcher.h"
#include "content/weapons/bow_models.h"
#include "content/weapons/bow_projectiles.h"
#include "content/weapons/breakable_props.h"
#include "content/weapons/firearm_models.h"
#include "content/weapons/fx_gun_models.h"
#include "content/weapons/fx_particle_projectiles.h"
#include "content/weapons/gun_launcher.h"
#include "content/weapons/gun_models.h"
#include "content/weapons/heavy_gun_models.h"
#include "content/weapons/knife_launcher.h"
#include "content/weapons/knife_model.h"
#include "content/weapons/odd_gun_models.h"
#include "content/weapons/projectile_templates.h"
#include "content/weapons/prop_launcher.h"
#include "content/weapons/prop_models.h"
#include "content/weapons/tank_effects.h"
#include "content/weapons/tank_launcher.h"
#include "content/weapons/tank_model.h"
#include "content/weapons/tank_shell.h"
#include "content/weapons/weapon_effects.h"
#include "content/weapons/weapon_kinds.h"

namespace content {

// Collects the kinds from their own files into one registry; a kind that is not added here is
// absent from what callers get.
const WeaponKinds& shippedWeaponKinds() {
    // A local static is filled on the first call, and the language makes other threads wait until
    // that is done. Later calls get the same object, so the reference stays valid until statics
    // are destroyed at exit.
    static const WeaponKinds kinds = [] {
        // Filled as an ordinary local and const only once returned, so callers cannot add to it
        // through the result.
        WeaponKinds k;
        k.add(gunLauncher());
        k.add(knifeLauncher());
        k.add(bowLauncher());
        k.add(propLauncher());
        k.add(tankLauncher());
        // The list is returned by value, and the range-for keeps that temporary alive for the
        // loop, so its elements can be bound by reference and moved out. A function that handed
        // out a reference to a list it keeps would have that list's contents moved away here.
        for (ProjectileKind& projectile : gunProjectiles())
            k.add(std::move(projectile));
        for (ProjectileKind& projectile : bowProjectiles())
            k.add(std::move(projectile));
        for (ProjectileKind& projectile : breakableProjectiles())
            k.add(std::move(projectile));
        for (ModelKind& model : gunModels())
            k.add(std::move(model));
        for (ModelKind& model : firearmModels())
            k.add(std::move(model));
        for (ModelKind& model : heavyGunModels())
            k.add(std::move(model));
        for (ModelKind& model : oddGunModels())
            k.add(std::move(model));
        for (ModelKind& model : knifeModels())
            k.add(std::move(model));
        // A single kind is added directly: the returned temporary needs no std::move.
        k.add(tankMarkerModel());
        k.add(tankShell());
        for (ProjectileKind& projectile : particleProjectiles())
            k.add(std::move(projectile));
        for (ModelKind& model : particleGunModels())
            k.add(std::move(model));
        for (ModelKind& model : bowModels())
            k.add(std::move(model));
        for (ModelKind& model : propModels())
            k.add(std::move(model));
        for (EffectKind& effect : weaponEffects())
            k.add(std::move(effect));
        k.add(cannonBlast());
        return k;
    }();
    return kinds;
}

} // namespace content

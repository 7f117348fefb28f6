/*
 * Keeps kinds and block values in plain vectors and searches them from the front by name or key.
 * Kinds are replaced when a name comes again, while block values are appended, so the first of a
 * repeated key is the one found. A failed lookup gives null or the caller's fallback. Pointers
 * handed out lead into the vectors, so a later add can leave them dangling.
 */
#include "content/weapons/weapon_kinds.h"

#include <algorithm>

namespace content {

namespace {

template <class List> auto* findNamed(List& list, std::string_view name) {
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& kind) { return kind.name == name; });
    return at == list.end() ? nullptr : &*at;
}

// A replacement keeps its place: adding B again to A, B, C leaves the order, and so the names
// listed in messages, as it was.
template <class List, class Kind> void addNamed(List& list, Kind kind) {
    if (auto* present = findNamed(list, kind.name))
        *present = std::move(kind);
    else
        list.push_back(std::move(kind));
}

template <class List> std::string namesOf(const List& list) {
    std::string names;
    // The separator goes before each name but the first, so one name stands alone and an empty
    // list gives an empty string.
    for (const auto& kind : list)
        names += (names.empty() ? "" : ", ") + kind.name;
    return names;
}

template <class Pairs> auto* findKey(Pairs& pairs, std::string_view key) {
    auto at = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == key; });
    return at == pairs.end() ? nullptr : &at->second;
}

} // namespace

bool KindValues::has(std::string_view key) const {
    return findKey(numbers_, key) || findKey(effects_, key);
}

float KindValues::number(std::string_view key, float fallback) const {
    const double* v = findKey(numbers_, key);
    // The test is on the pointer, not the number: a stored 0 is returned as 0, and the fallback
    // serves only an absent key.
    return v ? float(*v) : fallback;
}

int KindValues::whole(std::string_view key, int fallback) const {
    const double* v = findKey(numbers_, key);
    // The cast drops any fraction, so 10.7 would come back as 10, and the value must fit an int.
    return v ? int(*v) : fallback;
}

const EffectChoice* KindValues::effect(std::string_view key) const {
    return findKey(effects_, key);
}

void KindValues::setNumber(std::string key, double value) {
    numbers_.emplace_back(std::move(key), value);
}

void KindValues::setEffect(std::string key, EffectChoice effect) {
    effects_.emplace_back(std::move(key), std::move(effect));
}

void WeaponKinds::add(LauncherKind kind) {
    addNamed(launchers_, std::move(kind));
}
void WeaponKinds::add(ProjectileKind kind) {
    addNamed(projectiles_, std::move(kind));
}
void WeaponKinds::add(ModelKind kind) {
    addNamed(models_, std::move(kind));
}
void WeaponKinds::add(EffectKind kind) {
    addNamed(effects_, std::move(kind));
}

const LauncherKind* WeaponKinds::launcher(std::string_view name) const {
    return findNamed(launchers_, name);
}
const ProjectileKind* WeaponKinds::projectile(std::string_view name) const {
    return findNamed(projectiles_, name);
}
const ModelKind* WeaponKinds::model(std::string_view name) const {
    return findNamed(models_, name);
}
const EffectKind* WeaponKinds::effect(std::string_view name) const {
    return findNamed(effects_, name);
}

std::string WeaponKinds::launcherNames() const {
    return namesOf(launchers_);
}
std::string WeaponKinds::projectileNames() const {
    return namesOf(projectiles_);
}
std::string WeaponKinds::modelNames() const {
    return namesOf(models_);
}
std::string WeaponKinds::effectNames() const {
    return namesOf(effects_);
}

} // namespace content

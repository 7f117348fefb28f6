#include "content/catalogue/weapon_catalogue.h"

#include "content/catalogue/json_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

namespace content {
namespace {

using json_reading::element;
using json_reading::Json;
using json_reading::member;
using json_reading::Names;
using json_reading::typeName;

constexpr Names<WeaponCategoryCode, 4> kCategories{{{"Weapon", WeaponCategoryCode::Weapon},
                                                    {"Gun", WeaponCategoryCode::Gun},
                                                    {"Item", WeaponCategoryCode::Item},
                                                    {"Special", WeaponCategoryCode::Special}}};
constexpr Names<WeaponModel, 3> kModels{{{"pistol", WeaponModel::Pistol},
                                         {"flamethrower", WeaponModel::Flamethrower},
                                         {"laser", WeaponModel::Laser}}};
constexpr Names<ProjectileKind, 3> kKinds{
    {{"bullet", ProjectileKind::Bullet}, {"fire", ProjectileKind::Fire}, {"light", ProjectileKind::Light}}};

// Walks the document and stops at the first problem.
class Checker : public json_reading::EntryChecker {
public:
    bool integer(const Json& j, const std::string& path, int min, int& out) {
        if (!j.is_number_integer()) return fail(path, "expected a whole number, found " + describe(j));
        if (!json_reading::fitsInt(j)) return fail(path, "the number " + j.dump() + " is too large");
        out = j.get<int>();
        if (out < min) return fail(path, "expected " + std::to_string(min) + " or more, found " + j.dump());
        return true;
    }

    // A finite number in [min, max]; with `positive` also above min.
    bool number(const Json& j, const std::string& path, double min, double max, bool positive, float& out) {
        if (!j.is_number()) return fail(path, "expected a number, found " + typeName(j));
        const double v = j.get<double>();
        const bool ok = std::isfinite(v) && v >= min && v <= max && (!positive || v > min);
        if (!ok) {
            std::ostringstream range;
            range << (positive ? "above " : "from ") << min;
            if (std::isfinite(max))
                range << " to " << max;
            else if (!positive)
                range << " up";
            return fail(path, "expected a number " + range.str() + ", found " + j.dump());
        }
        out = float(v);
        return true;
    }

    template <class E, std::size_t N>
    bool oneOf(const Json& j, const std::string& path, const Names<E, N>& names, E& out) {
        if (json_reading::findName(j, names, out)) return true;
        std::string expected;
        for (const auto& [name, value] : names)
            expected += (expected.empty() ? "" : ", ") + std::string(name);
        return fail(path, "unknown value " + j.dump() + " (expected " + expected + ")");
    }

    bool gun(const Json& j, const std::string& path, GunValues& out) {
        if (!keys(j, path, {"atkCD", "forceCount", "piancha", "scoreAtk"})) return false;
        return number(j["atkCD"], member(path, "atkCD"), 0, 60, false, out.atkCD) &&
               number(j["forceCount"], member(path, "forceCount"), 0, 1e6, false, out.forceCount) &&
               number(j["piancha"], member(path, "piancha"), 0, 180, false, out.piancha) &&
               integer(j["scoreAtk"], member(path, "scoreAtk"), 0, out.scoreAtk);
    }

    bool projectile(const Json& j, const std::string& path, ProjectileValues& out) {
        if (!j.is_object()) return fail(path, "expected an object, found " + typeName(j));
        if (!j.contains("kind")) return fail(member(path, "kind"), "missing");
        if (!oneOf(j["kind"], member(path, "kind"), kKinds, out.kind)) return false;
        // A beam grows instead of being pushed; the others are pushed and do not grow.
        if (out.kind == ProjectileKind::Light) {
            if (!keys(j, path, {"kind", "scaleSpeed", "scoreAtk"})) return false;
            if (!number(j["scaleSpeed"], member(path, "scaleSpeed"), 0, 100, true, out.scaleSpeed))
                return false;
        } else {
            if (!keys(j, path, {"kind", "forceCount", "scoreAtk"})) return false;
            if (!number(j["forceCount"], member(path, "forceCount"), 0, 1e6, false, out.forceCount))
                return false;
        }
        return integer(j["scoreAtk"], member(path, "scoreAtk"), 0, out.scoreAtk);
    }

    bool id(const Json& j, const std::string& path, std::string& out) {
        if (!text(j, path, out)) return false;
        const bool ok = std::all_of(out.begin(), out.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
        if (!ok) return fail(path, "an id is lower case letters, digits, '_' and '-', found " + j.dump());
        return true;
    }

    bool weapon(const Json& j, const std::string& path, std::size_t index, WeaponEntry& out) {
        if (!keys(j, path, {"id", "name", "category", "price", "model", "gun", "projectile"})) return false;
        if (!id(j["id"], member(path, "id"), out.id) || !text(j["name"], member(path, "name"), out.name) ||
            !oneOf(j["category"], member(path, "category"), kCategories, out.category) ||
            !integer(j["price"], member(path, "price"), 0, out.price) ||
            !oneOf(j["model"], member(path, "model"), kModels, out.model) ||
            !gun(j["gun"], member(path, "gun"), out.gun) ||
            !projectile(j["projectile"], member(path, "projectile"), out.projectile))
            return false;
        if (index == 0 && out.price != 0)
            return fail(member(path, "price"), "weapon 0 is the free starting weapon and costs 0, found " +
                                                   std::to_string(out.price));
        return true;
    }

    bool catalogue(const Json& root, WeaponCatalogue& out) {
        if (!keys(root, "", {"weapons"})) return false;
        const Json& weapons = root["weapons"];
        if (!weapons.is_array()) return fail("weapons", "expected an array, found " + typeName(weapons));
        if (weapons.empty()) return fail("weapons", "expected at least one weapon");
        out.weapons.resize(weapons.size());
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            const std::string path = element("weapons", i);
            if (!weapon(weapons[i], path, i, out.weapons[i])) return false;
            for (std::size_t k = 0; k < i; ++k) {
                if (out.weapons[k].id == out.weapons[i].id)
                    return fail(member(path, "id"), "\"" + out.weapons[i].id + "\" is already the id of " +
                                                        element("weapons", k));
                if (out.weapons[k].name == out.weapons[i].name)
                    return fail(member(path, "name"), "\"" + out.weapons[i].name +
                                                          "\" is already the name of " +
                                                          element("weapons", k));
            }
        }
        return true;
    }

private:
    static std::string describe(const Json& j) { return j.is_number() ? j.dump() : typeName(j); }
};

} // namespace

std::variant<WeaponCatalogue, std::string> parseWeaponCatalogue(std::string_view jsonText,
                                                                const std::string& fileNameForMessages) {
    return json_reading::readDocument(jsonText, fileNameForMessages, &Checker::catalogue);
}

std::variant<WeaponCatalogue, std::string> loadWeaponCatalogue(const std::string& path) {
    return json_reading::loadDocument(path, "weapon catalogue", &Checker::catalogue);
}

std::string weaponCataloguePath() {
    return json_reading::dataFilePath("weapons.json");
}

} // namespace content

/*
 * Turns the JSON text of a weapon catalogue into a WeaponCatalogue, or into the message of the
 * first problem. catalogue() is the walk handed to json_reading: it goes through the entries with
 * weapon(), which checks the plain fields and then passes the entry to launcher(), and from there
 * block() and projectile() check the nested values. Launcher, projectile, effect and model names
 * and the value rules come from WeaponKinds, so new ones need no change to the walk. Each check
 * fills its `out` as it goes and returns false after fail(), which carries the stop up to the top;
 * a half-filled result is then dropped.
 */
#include "content/catalogue/weapon_catalogue.h"

#include "content/catalogue/json_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

namespace content {
namespace {

using game::WeaponCategory;
using json_reading::element;
using json_reading::Json;
using json_reading::member;
using json_reading::Names;
using json_reading::typeName;

// Matched exactly, capitals included; oneOf() lists them in this order when it refuses a word.
constexpr Names<WeaponCategory, 4> kCategories{{{"Weapon", WeaponCategory::Weapon},
                                                {"Gun", WeaponCategory::Gun},
                                                {"Item", WeaponCategory::Item},
                                                {"Special", WeaponCategory::Special}}};

// Walks the document and stops at the first problem.
class Checker : public json_reading::EntryChecker {
public:
    // Only a reference is kept, so `kinds` must outlive the checker.
    explicit Checker(const WeaponKinds& kinds) : kinds_(kinds) {}

    // A whole number from min, up to max when that is finite.
    bool integer(const Json& j, const std::string& path, int min, int& out,
                 double max = std::numeric_limits<double>::infinity()) {
        // 3.0 is refused here, as the parser stores it as a floating-point number.
        if (!j.is_number_integer()) return fail(path, "expected a whole number, found " + describe(j));
        const double v = j.get<double>();
        // The range is tested on the double, before get<int>() could cut a huge number down. An
        // infinite max skips this branch, whose int(max) needs a finite value: 3000000000 is then
        // caught by fitsInt(), and a number below min by the last test.
        if (std::isfinite(max) && (v < min || v > max))
            return fail(path, "expected " + std::to_string(min) + " to " + std::to_string(int(max)) +
                                  ", found " + j.dump());
        if (!json_reading::fitsInt(j)) return fail(path, "the number " + j.dump() + " is too large");
        out = j.get<int>();
        if (out < min) return fail(path, "expected " + std::to_string(min) + " or more, found " + j.dump());
        return true;
    }

    // A finite number in [min, max]; with `aboveMin` also above min.
    bool number(const Json& j, const std::string& path, double min, double max, bool aboveMin, double& out) {
        if (!j.is_number()) return fail(path, "expected a number, found " + typeName(j));
        const double v = j.get<double>();
        const bool ok = std::isfinite(v) && v >= min && v <= max && (!aboveMin || v > min);
        if (!ok) {
            // A stream prints 0.5 where std::to_string() would give 0.500000. The wordings are
            // "from 0 to 5", "above 0 to 5", "from 0 up" and "above 0".
            std::ostringstream range;
            range << (aboveMin ? "above " : "from ") << min;
            if (std::isfinite(max))
                range << " to " << max;
            else if (!aboveMin)
                range << " up";
            return fail(path, "expected a number " + range.str() + ", found " + j.dump());
        }
        out = v;
        return true;
    }

    // "#RRGGBB", as the models write their colours, or [r, g, b] from 0 to 1.
    bool color(const Json& j, const std::string& path, glm::vec3& out) {
        const char* expected = "expected a colour \"#RRGGBB\" or [r, g, b] from 0 to 1, found ";
        if (j.is_string()) {
            if (!json_reading::parseHexColor(j.get<std::string>(), out))
                return fail(path, expected + j.dump());
            return true;
        }
        if (!j.is_array() || j.size() != 3) return fail(path, expected + j.dump());
        for (std::size_t c = 0; c < 3; ++c) {
            double v = 0;
            // element() adds the channel to the path, so a blue of 2 is reported at "color[2]".
            // Earlier channels are already in `out` by then.
            if (!number(j[c], element(path, c), 0, 1, false, v)) return false;
            out[int(c)] = float(v);
        }
        return true;
    }

    bool effect(const Json& j, const std::string& path, EffectChoice& out) {
        // keys() comes first because operator[] on a const document requires the key to exist;
        // after it, both are there.
        if (!keys(j, path, {"effect", "color"})) return false;
        const std::string at = member(path, "effect");
        if (!j["effect"].is_string() || !kinds_.effect(j["effect"].get<std::string>()))
            return fail(at,
                        "unknown value " + j["effect"].dump() + " (expected " + kinds_.effectNames() + ")");
        out.effect = j["effect"].get<std::string>();
        return color(j["color"], member(path, "color"), out.color);
    }

    // A kind's block: every key one of its rules, every required rule present, each value in its range.
    // `named` lists keys besides the rules' (the projectile's "kind").
    bool block(const Json& j, const std::string& path, const std::vector<ValueRule>& rules,
               std::initializer_list<std::string_view> named, KindValues& out) {
        // keys() takes the whole list at once, so the rules are sorted into required and optional
        // before any value is read. The order of the rules then decides which bad value is told
        // first.
        std::vector<std::string_view> required(named);
        std::vector<std::string_view> optional;
        for (const ValueRule& rule : rules)
            (rule.presence == ValueRule::Presence::Required ? required : optional).push_back(rule.key);
        if (!keys(j, path, required, optional)) return false;
        for (const ValueRule& rule : rules) {
            // Only an optional rule can be absent here, as keys() has refused a block without a
            // required one; `out` then gets no value for that key.
            if (!j.contains(rule.key)) continue;
            const Json& value = j[rule.key];
            const std::string at = member(path, rule.key);
            if (rule.type == ValueRule::Type::Effect) {
                EffectChoice choice;
                if (!effect(value, at, choice)) return false;
                out.setEffect(rule.key, std::move(choice));
            } else if (rule.type == ValueRule::Type::WholeNumber) {
                int v = 0;
                // An infinite rule.max leaves only the int limit. aboveMin is not passed on, so a
                // whole-number rule states its smallest allowed value as min.
                if (!integer(value, at, int(rule.min), v, rule.max)) return false;
                out.setNumber(rule.key, v);
            } else {
                double v = 0;
                if (!number(value, at, rule.min, rule.max, rule.aboveMin, v)) return false;
                out.setNumber(rule.key, v);
            }
        }
        return true;
    }

    bool projectile(const Json& j, const std::string& path, KindBlock& out) {
        // The kind picks the rules, so it has to be read before block() can check the keys; that
        // is why the object and presence tests are made here first.
        if (!j.is_object()) return fail(path, "expected an object, found " + typeName(j));
        if (!j.contains("kind")) return fail(member(path, "kind"), "missing");
        const Json& kind = j["kind"];
        const ProjectileKind* k = kind.is_string() ? kinds_.projectile(kind.get<std::string>()) : nullptr;
        if (!k)
            return fail(member(path, "kind"),
                        "unknown value " + kind.dump() + " (expected " + kinds_.projectileNames() + ")");
        out.kind = k->name;
        if (!block(j, path, k->values, {"kind"}, out.values)) return false;
        // Checked last, so that mistakes in the block are told even for a kind that cannot be
        // built.
        if (!k->build)
            return fail(member(path, "kind"),
                        "no builder is registered for the projectile kind \"" + k->name + "\"");
        return true;
    }

    // The one launcher block of an entry, named after its kind.
    bool launcher(const Json& j, const std::string& path, WeaponEntry& out) {
        const LauncherKind* found = nullptr;
        // The search goes on after the first match to catch a second launcher. Of two blocks, the
        // one later in launchers(), not later in the file, is refused.
        for (const LauncherKind& k : kinds_.launchers()) {
            if (!j.contains(k.name)) continue;
            if (found)
                return fail(member(path, k.name),
                            "a weapon has one launcher, and this one is already a " + found->name);
            found = &k;
        }
        if (!found) return fail(path, "expected a launcher block (one of " + kinds_.launcherNames() + ")");
        const std::string at = member(path, found->name);
        out.launcher.kind = found->name;
        if (!block(j[found->name], at, found->values, {}, out.launcher.values)) return false;

        const std::string projectileAt = member(path, "projectile");
        // weapon() lets "projectile" through for each entry, since it does not know the launcher
        // yet; whether it belongs is settled here.
        if (!found->firesProjectile && j.contains("projectile"))
            return fail(projectileAt, "a " + found->name + " is its own projectile and fires none");
        if (found->firesProjectile) {
            if (!j.contains("projectile"))
                return fail(projectileAt, "missing: a " + found->name + " fires one");
            out.projectile.emplace();
            if (!projectile(j["projectile"], projectileAt, *out.projectile)) return false;
        }
        // Described so that the data can say what is coming; the entry waits for the builder.
        if (!found->build)
            return fail(at, "no builder is registered for the launcher kind \"" + found->name +
                                "\", so this weapon cannot be built yet");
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

    bool id(const Json& j, const std::string& path, std::string& out) {
        // text() has to run first: all_of() is true for an empty string, which would otherwise
        // pass as an id.
        if (!text(j, path, out)) return false;
        const bool ok = std::all_of(out.begin(), out.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
        if (!ok) return fail(path, "an id is lower case letters, digits, '_' and '-', found " + j.dump());
        return true;
    }

    bool model(const Json& j, const std::string& path, std::string& out) {
        // is_string() guards get<std::string>(), which throws for other types.
        if (!j.is_string() || !kinds_.model(j.get<std::string>()))
            return fail(path, "unknown value " + j.dump() + " (expected " + kinds_.modelNames() + ")");
        out = j.get<std::string>();
        return true;
    }

    bool weapon(const Json& j, const std::string& path, std::size_t index, WeaponEntry& out) {
        // Which launcher block is present is not known yet, so keys() gets all their names as
        // optional, and launcher() then insists on exactly one.
        std::vector<std::string_view> optional{"projectile"};
        for (const LauncherKind& k : kinds_.launchers())
            optional.push_back(k.name);
        const std::string_view required[] = {"id", "name", "category", "price", "model"};
        if (!keys(j, path, required, optional)) return false;
        // The chain stops at the first check that fails, so a wrong id hides a wrong price until
        // it is put right. launcher() gets the whole entry, as the key of its block is the kind.
        if (!id(j["id"], member(path, "id"), out.id) || !text(j["name"], member(path, "name"), out.name) ||
            !oneOf(j["category"], member(path, "category"), kCategories, out.category) ||
            !integer(j["price"], member(path, "price"), 0, out.price) ||
            !model(j["model"], member(path, "model"), out.model) || !launcher(j, path, out))
            return false;
        if (index == 0 && out.price != 0)
            return fail(member(path, "price"), "weapon 0 is the free starting weapon and costs 0, found " +
                                                   std::to_string(out.price));
        return true;
    }

    bool catalogue(const Json& root, WeaponCatalogue& out) {
        if (!keys(root, "", {"weapons"}, {"autoFireCD"})) return false;
        // Without the key, out.autoFireCD keeps the value it was created with. Zero itself is
        // refused, as aboveMin is true.
        if (root.contains("autoFireCD")) {
            double seconds = 0;
            if (!number(root["autoFireCD"], "autoFireCD", 0, kMaxAutoFireCD, true, seconds)) return false;
            out.autoFireCD = float(seconds);
        }
        const Json& weapons = root["weapons"];
        if (!weapons.is_array()) return fail("weapons", "expected an array, found " + typeName(weapons));
        if (weapons.empty()) return fail("weapons", "expected at least one weapon");
        out.weapons.resize(weapons.size());
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            const std::string path = element("weapons", i);
            if (!weapon(weapons[i], path, i, out.weapons[i])) return false;
            // Comparing with earlier entries only puts the blame on the later of two: if entries 0
            // and 2 share an id, the message stands at "weapons[2].id" and names weapons[0]. The
            // comparison is exact, so "Laser" and "laser" are different names.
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
    // Shows a number itself, so the message reads "found 2.5" and not "found a number".
    static std::string describe(const Json& j) { return j.is_number() ? j.dump() : typeName(j); }

    const WeaponKinds& kinds_;
};

} // namespace

std::variant<WeaponCatalogue, std::string> parseWeaponCatalogue(std::string_view jsonText,
                                                                const std::string& fileNameForMessages,
                                                                const WeaponKinds& kinds) {
    // Made here because Checker cannot be constructed without `kinds`, and anew for each call
    // because a recorded failure is not cleared.
    Checker checker(kinds);
    auto parsed = json_reading::readDocument(jsonText, fileNameForMessages, checker, &Checker::catalogue);
    // get_if() gives null when the result is a message, so the name is set only on success.
    if (auto* catalogue = std::get_if<WeaponCatalogue>(&parsed)) catalogue->file = fileNameForMessages;
    return parsed;
}

std::variant<WeaponCatalogue, std::string> loadWeaponCatalogue(const std::string& path,
                                                               const WeaponKinds& kinds) {
    Checker checker(kinds);
    // `path` serves both to open the file and to start each message.
    auto loaded = json_reading::loadDocument(path, "weapon catalogue", checker, &Checker::catalogue);
    if (auto* catalogue = std::get_if<WeaponCatalogue>(&loaded)) catalogue->file = path;
    return loaded;
}

std::string weaponCataloguePath() {
    return json_reading::dataFilePath("weapons.json");
}

} // namespace content

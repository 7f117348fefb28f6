#include "content/catalogue/weapon_catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace content {
namespace {

using nlohmann::json;

// A first pass over the text that only follows where the reader is: it names the entry of a syntax error
// and refuses a key given twice in one object, which nlohmann's DOM parser would silently overwrite.
class StructureCheck {
public:
    explicit StructureCheck(std::string_view text) : text_(text) {}

    std::optional<std::string> error;

    bool null() { return element(); }
    bool boolean(bool) { return element(); }
    bool number_integer(json::number_integer_t) { return element(); }
    bool number_unsigned(json::number_unsigned_t) { return element(); }
    bool number_float(json::number_float_t, const std::string&) { return element(); }
    bool string(std::string&) { return element(); }
    bool binary(json::binary_t&) { return element(); }
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Frame& f = frames_.back();
        f.key = k;
        f.keyPending = true;
        if (!f.keys.insert(k).second) {
            error = path() + ": the key appears twice in one object";
            return false;
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        const std::size_t end = std::min(position, text_.size());
        const std::size_t line = 1 + std::size_t(std::count(text_.begin(), text_.begin() + long(end), '\n'));
        const std::size_t lastBreak = end == 0 ? std::string_view::npos : text_.rfind('\n', end - 1);
        const std::size_t column = lastBreak == std::string_view::npos ? end : end - lastBreak - 1;
        const std::string where = path();
        error = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                (where.empty() ? "" : ", in " + where) + ": " + reason(ex.what());
        return false;
    }

private:
    struct Frame {
        bool array = false;
        int index = -1;
        std::string key;
        bool keyPending = false; // a key was read and its value is not finished yet
        std::set<std::string> keys;
    };

    bool element() {
        begin();
        finish();
        return true;
    }
    void begin() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    void finish() {
        if (!frames_.empty()) frames_.back().keyPending = false;
    }
    bool open(bool array) {
        begin();
        frames_.push_back(Frame{array, -1, {}, false, {}});
        return true;
    }
    bool close() {
        frames_.pop_back();
        finish();
        return true;
    }

    // The entry being read: inner frames name the value they are in, the innermost only a key whose
    // value has not finished.
    std::string path() const {
        std::string out;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool inner = i + 1 < frames_.size();
            if (f.array && f.index >= 0)
                out += "[" + std::to_string(f.index) + "]";
            else if (!f.array && !f.key.empty() && (inner || f.keyPending))
                out += (out.empty() ? "" : ".") + f.key;
        }
        return out;
    }

    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error
    // ..."
    static std::string reason(std::string_view what) {
        if (const std::size_t colon = what.find(": ");
            what.starts_with("[") && colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
        return std::string(what);
    }

    std::string_view text_;
    std::vector<Frame> frames_;
};

std::string member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string element(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

std::string typeName(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

template <class E, std::size_t N> using Names = std::array<std::pair<std::string_view, E>, N>;

constexpr Names<WeaponCategoryCode, 4> kCategories{{{"Weapon", WeaponCategoryCode::Weapon},
                                                    {"Gun", WeaponCategoryCode::Gun},
                                                    {"Item", WeaponCategoryCode::Item},
                                                    {"Special", WeaponCategoryCode::Special}}};
constexpr Names<WeaponModel, 3> kModels{{{"pistol", WeaponModel::Pistol},
                                         {"flamethrower", WeaponModel::Flamethrower},
                                         {"laser", WeaponModel::Laser}}};
constexpr Names<ProjectileKind, 3> kKinds{
    {{"bullet", ProjectileKind::Bullet}, {"fire", ProjectileKind::Fire}, {"light", ProjectileKind::Light}}};

// Walks the document and stops at the first problem: that is all a designer needs to fix the next thing.
class Checker {
public:
    std::string failurePath;
    std::string failure;

    bool fail(std::string path, std::string problem) {
        failurePath = std::move(path);
        failure = std::move(problem);
        return false;
    }

    bool keys(const json& obj, const std::string& path, std::initializer_list<std::string_view> required,
              std::initializer_list<std::string_view> optional = {}) {
        if (!obj.is_object()) return fail(path, "expected an object, found " + typeName(obj));
        auto listed = [](std::initializer_list<std::string_view> l, std::string_view k) {
            return std::find(l.begin(), l.end(), k) != l.end();
        };
        for (const auto& [k, v] : obj.items()) {
            if (listed(required, k) || listed(optional, k)) continue;
            std::string expected;
            for (std::string_view e : required)
                expected += (expected.empty() ? "" : ", ") + std::string(e);
            for (std::string_view e : optional)
                expected += (expected.empty() ? "" : ", ") + std::string(e);
            return fail(member(path, k), "unknown key \"" + k + "\" (expected " + expected + ")");
        }
        for (std::string_view k : required)
            if (!obj.contains(k)) return fail(member(path, k), "missing");
        return true;
    }

    bool integer(const json& j, const std::string& path, int min, int& out) {
        if (!j.is_number_integer()) return fail(path, "expected a whole number, found " + describe(j));
        const bool fits =
            j.is_number_unsigned()
                ? j.get<json::number_unsigned_t>() <= json::number_unsigned_t(INT_MAX)
                : j.get<json::number_integer_t>() >= INT_MIN && j.get<json::number_integer_t>() <= INT_MAX;
        if (!fits) return fail(path, "the number " + j.dump() + " is too large");
        out = j.get<int>();
        if (out < min) return fail(path, "expected " + std::to_string(min) + " or more, found " + j.dump());
        return true;
    }

    // A finite number in [min, max]; with `positive` also above min.
    bool number(const json& j, const std::string& path, double min, double max, bool positive, float& out) {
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

    bool text(const json& j, const std::string& path, std::string& out) {
        if (!j.is_string()) return fail(path, "expected a string, found " + typeName(j));
        out = j.get<std::string>();
        if (out.find_first_not_of(" \t\r\n") == std::string::npos) return fail(path, "must not be empty");
        return true;
    }

    template <class E, std::size_t N>
    bool oneOf(const json& j, const std::string& path, const Names<E, N>& names, E& out) {
        if (j.is_string())
            for (const auto& [name, value] : names)
                if (j.get<std::string>() == name) {
                    out = value;
                    return true;
                }
        std::string expected;
        for (const auto& [name, value] : names)
            expected += (expected.empty() ? "" : ", ") + std::string(name);
        return fail(path, "unknown value " + j.dump() + " (expected " + expected + ")");
    }

    bool gun(const json& j, const std::string& path, GunValues& out) {
        if (!keys(j, path, {"atkCD", "forceCount", "piancha", "scoreAtk"})) return false;
        return number(j["atkCD"], member(path, "atkCD"), 0, 60, false, out.atkCD) &&
               number(j["forceCount"], member(path, "forceCount"), 0, 1e6, false, out.forceCount) &&
               number(j["piancha"], member(path, "piancha"), 0, 180, false, out.piancha) &&
               integer(j["scoreAtk"], member(path, "scoreAtk"), 0, out.scoreAtk);
    }

    bool projectile(const json& j, const std::string& path, ProjectileValues& out) {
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

    bool id(const json& j, const std::string& path, std::string& out) {
        if (!text(j, path, out)) return false;
        const bool ok = std::all_of(out.begin(), out.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
        if (!ok) return fail(path, "an id is lower case letters, digits, '_' and '-', found " + j.dump());
        return true;
    }

    bool weapon(const json& j, const std::string& path, std::size_t index, WeaponEntry& out) {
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

    bool catalogue(const json& root, WeaponCatalogue& out) {
        if (!keys(root, "", {"weapons"})) return false;
        const json& weapons = root["weapons"];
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
    static std::string describe(const json& j) { return j.is_number() ? j.dump() : typeName(j); }
};

} // namespace

std::variant<WeaponCatalogue, std::string> parseWeaponCatalogue(std::string_view jsonText,
                                                                const std::string& fileNameForMessages) {
    StructureCheck structure(jsonText);
    if (!json::sax_parse(jsonText.begin(), jsonText.end(), &structure) || structure.error)
        return fileNameForMessages + ": " + structure.error.value_or("invalid JSON");
    const json root = json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    Checker checker;
    WeaponCatalogue catalogue;
    if (!checker.catalogue(root, catalogue))
        return fileNameForMessages + ": " + (checker.failurePath.empty() ? "" : checker.failurePath + ": ") +
               checker.failure;
    return catalogue;
}

std::variant<WeaponCatalogue, std::string> loadWeaponCatalogue(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot open the weapon catalogue (" + std::strerror(errno) + ")";
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return path + ": cannot read the weapon catalogue";
    return parseWeaponCatalogue(text.str(), path);
}

std::string weaponCataloguePath() {
    const char* dir = std::getenv("RR_DATA_DIR");
    const std::string base = dir && *dir ? std::string(dir) : std::string(RR_DATA_DIR);
    return base + "/weapons.json";
}

} // namespace content

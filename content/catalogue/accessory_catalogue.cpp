#include "content/catalogue/accessory_catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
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

// Builds the document and keeps the path of the value being read, so that a syntax error, an overflowing
// number or a repeated key is reported at its entry and not only at a byte offset. nlohmann's own DOM
// parser would silently keep the last of two equal keys, which hides exactly the copy-paste slips a
// designer makes.
class TrackingSax {
public:
    explicit TrackingSax(std::string_view text) : text_(text) {}

    json root;
    std::optional<std::string> error; // set when the parse stopped

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(json::number_integer_t v) { return value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value(v); }
    bool number_float(json::number_float_t v, const std::string&) { return value(v); }
    bool string(std::string& v) { return value(std::move(v)); }
    bool binary(json::binary_t& v) { return value(json::binary(std::move(v))); }

    bool start_object(std::size_t) { return open(json::object(), false); }
    bool start_array(std::size_t) { return open(json::array(), true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Frame& f = frames_.back();
        if (!f.keys.insert(k).second) {
            const std::string object = currentPath();
            error = (object.empty() ? k : object + "." + k) + ": the key appears twice in one object";
            return false;
        }
        f.key = k;
        f.keyPending = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        const std::size_t end = std::min(position, text_.size());
        const std::size_t lastBreak = end == 0 ? std::string_view::npos : text_.rfind('\n', end - 1);
        const std::size_t line = 1 + std::size_t(std::count(text_.begin(), text_.begin() + end, '\n'));
        const std::size_t column = lastBreak == std::string_view::npos ? end : end - lastBreak - 1;
        std::string where = currentPath();
        error = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                " (byte " + std::to_string(position) + ")" + (where.empty() ? "" : ", in " + where) + ": " +
                detailOf(ex.what());
        return false;
    }

private:
    struct Frame {
        json* node = nullptr;
        bool array = false;
        int started = 0; // array elements begun so far
        std::string key;
        bool keyPending = false; // a key was read and its value is not finished yet
        std::set<std::string> keys;
    };

    std::string_view text_;
    std::vector<Frame> frames_;

    // Where the next value goes; for arrays this also counts the element.
    json& slot() {
        Frame& f = frames_.back();
        if (f.array) {
            ++f.started;
            f.node->push_back(nullptr);
            return f.node->back();
        }
        return (*f.node)[f.key];
    }

    bool value(json v) {
        if (frames_.empty()) {
            root = std::move(v);
        } else {
            slot() = std::move(v);
            frames_.back().keyPending = false;
        }
        return true;
    }

    bool open(json v, bool array) {
        json* node = nullptr;
        if (frames_.empty()) {
            root = std::move(v);
            node = &root;
        } else {
            json& s = slot();
            s = std::move(v);
            node = &s;
        }
        frames_.push_back(Frame{node, array, 0, {}, false, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        if (!frames_.empty()) frames_.back().keyPending = false;
        return true;
    }

    // The path of the entry being read. In the innermost array that is the element being read, or the
    // next one once the last has finished; in the innermost object the key's value, while it is unfinished.
    std::string currentPath() const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool inner = i + 1 < frames_.size();
            if (f.array) {
                const int index = inner ? f.started - 1 : f.started;
                path += "[" + std::to_string(index) + "]";
            } else if (inner || f.keyPending) {
                path += (path.empty() ? "" : ".") + f.key;
            }
        }
        return path;
    }

    static std::string detailOf(std::string_view what) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax
        // error ..."
        if (what.starts_with("[")) {
            const std::size_t close = what.find("] ");
            if (close != std::string_view::npos) what.remove_prefix(close + 2);
        }
        if (what.starts_with("parse error")) {
            const std::size_t colon = what.find(": ");
            if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
        }
        return std::string(what);
    }
};

struct Failure {
    std::string path;
    std::string problem;
};

std::string index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}
std::string member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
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

std::string joined(const std::vector<std::string_view>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i)
        out += (i ? ", " : "") + std::string(words[i]);
    return out;
}

// Walks the document; stops at the first problem, which is all a designer needs to fix the next thing.
class Checker {
public:
    std::optional<Failure> failure;

    bool fail(std::string path, std::string problem) {
        if (!failure) failure = Failure{std::move(path), std::move(problem)};
        return false;
    }

    // Every key must be known and every required key present.
    bool keys(const json& obj, const std::string& path, const std::vector<std::string_view>& required,
              const std::vector<std::string_view>& optional = {}) {
        if (!obj.is_object()) return fail(path, "expected an object, found " + typeName(obj));
        for (const auto& [k, v] : obj.items()) {
            const bool known = std::find(required.begin(), required.end(), k) != required.end() ||
                               std::find(optional.begin(), optional.end(), k) != optional.end();
            if (!known) {
                std::vector<std::string_view> all = required;
                all.insert(all.end(), optional.begin(), optional.end());
                return fail(member(path, k), "unknown key \"" + k + "\" (expected " + joined(all) + ")");
            }
        }
        for (std::string_view k : required) {
            if (!obj.contains(k)) return fail(member(path, k), "missing");
        }
        return true;
    }

    bool integer(const json& j, const std::string& path, int& out) {
        if (!j.is_number()) return fail(path, "expected a whole number, found " + typeName(j));
        if (!j.is_number_integer()) return fail(path, "expected a whole number, found " + j.dump());
        const bool fits =
            j.is_number_unsigned()
                ? j.get<json::number_unsigned_t>() <= json::number_unsigned_t(INT_MAX)
                : j.get<json::number_integer_t>() >= INT_MIN && j.get<json::number_integer_t>() <= INT_MAX;
        if (!fits) return fail(path, "the number " + j.dump() + " is out of range");
        out = j.get<int>();
        return true;
    }

    bool text(const json& j, const std::string& path, std::string& out) {
        if (!j.is_string()) return fail(path, "expected a string, found " + typeName(j));
        out = j.get<std::string>();
        if (out.find_first_not_of(" \t\r\n") == std::string::npos) return fail(path, "must not be empty");
        return true;
    }

    bool vec3(const json& j, const std::string& path, glm::vec3& out) {
        if (!j.is_array() || j.size() != 3) {
            return fail(path, "expected an array of 3 numbers, found " +
                                  (j.is_array() ? "an array of " + std::to_string(j.size()) : typeName(j)));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) return fail(index(path, i), "expected a number, found " + typeName(j[i]));
            const double v = j[i].get<double>();
            if (!std::isfinite(v)) return fail(index(path, i), "expected a finite number");
            out[int(i)] = float(v);
        }
        return true;
    }

    bool color(const json& j, const std::string& path, glm::vec3& out) {
        if (!j.is_string()) return fail(path, "expected a colour \"#RRGGBB\", found " + typeName(j));
        const std::string s = j.get<std::string>();
        const bool ok = s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
                            return std::isxdigit((unsigned char)c);
                        });
        if (!ok) return fail(path, "expected a colour \"#RRGGBB\", found \"" + s + "\"");
        for (int c = 0; c < 3; ++c)
            out[c] = float(std::stoi(s.substr(1 + 2 * c, 2), nullptr, 16)) / 255.0f;
        return true;
    }

    bool shape(const json& j, const std::string& path, PrimitiveShape& out) {
        static const std::array<std::pair<std::string_view, PrimitiveShape>, 7> shapes{{
            {"box", PrimitiveShape::Box},
            {"sphere", PrimitiveShape::Sphere},
            {"capsule", PrimitiveShape::Capsule},
            {"cylinder", PrimitiveShape::Cylinder},
            {"cone", PrimitiveShape::Cone},
            {"torus", PrimitiveShape::Torus},
            {"plane", PrimitiveShape::Plane},
        }};
        if (j.is_string()) {
            for (const auto& [name, value] : shapes) {
                if (j.get<std::string>() == name) {
                    out = value;
                    return true;
                }
            }
        }
        return fail(path, "unknown shape " + j.dump() +
                              " (expected box, sphere, capsule, cylinder, cone, torus or plane)");
    }

    bool part(const json& j, const std::string& path, PrimitivePart& out) {
        if (!keys(j, path, {"shape", "position", "scale", "color"}, {"rotation"})) return false;
        if (!shape(j["shape"], member(path, "shape"), out.shape)) return false;
        if (!vec3(j["position"], member(path, "position"), out.position)) return false;
        if (j.contains("rotation") && !vec3(j["rotation"], member(path, "rotation"), out.rotationDegrees)) {
            return false;
        }
        if (!vec3(j["scale"], member(path, "scale"), out.scale)) return false;
        for (int i = 0; i < 3; ++i) {
            if (!(out.scale[i] > 0.0f)) {
                return fail(index(member(path, "scale"), std::size_t(i)),
                            "scale must be positive, found " + j["scale"][std::size_t(i)].dump());
            }
        }
        return color(j["color"], member(path, "color"), out.color);
    }

    bool item(const json& j, const std::string& path, bool isNone, AccessoryItem& out) {
        if (isNone) {
            if (!keys(j, path, {"name", "price"}, {"parts"})) return false;
        } else if (!keys(j, path, {"name", "price", "parts"})) {
            return false;
        }
        if (!text(j["name"], member(path, "name"), out.name)) return false;
        if (!integer(j["price"], member(path, "price"), out.price)) return false;
        if (isNone) {
            if (out.price != -1) {
                return fail(member(path, "price"),
                            "the first item of a type is the \"none\" item and costs -1, found " +
                                std::to_string(out.price));
            }
            if (j.contains("parts") && !(j["parts"].is_array() && j["parts"].empty())) {
                return fail(member(path, "parts"), "the \"none\" item has no model");
            }
            return true;
        }
        if (out.price < 0) {
            return fail(member(path, "price"), "expected a price of 0 or more, found " +
                                                   std::to_string(out.price) +
                                                   " (only the first item of a type is the \"none\" item)");
        }
        const json& parts = j["parts"];
        if (!parts.is_array())
            return fail(member(path, "parts"), "expected an array, found " + typeName(parts));
        if (parts.empty()) return fail(member(path, "parts"), "an item needs at least one part");
        out.parts.resize(parts.size());
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (!part(parts[p], index(member(path, "parts"), p), out.parts[p])) return false;
        }
        return true;
    }

    bool type(const json& j, const std::string& path, int expectedIndex, AccessoryType& out) {
        if (!keys(j, path, {"type", "name", "anchor", "items"})) return false;
        if (!integer(j["type"], member(path, "type"), out.index)) return false;
        if (out.index != expectedIndex) {
            return fail(member(path, "type"), "expected " + std::to_string(expectedIndex) +
                                                  " (types are listed in index order), found " +
                                                  std::to_string(out.index));
        }
        if (!text(j["name"], member(path, "name"), out.name)) return false;
        const json& anchor = j["anchor"];
        if (anchor == "head") {
            out.anchor = AccessoryAnchor::Head;
        } else if (anchor == "chest") {
            out.anchor = AccessoryAnchor::Chest;
        } else {
            return fail(member(path, "anchor"),
                        "unknown anchor " + anchor.dump() + " (expected head or chest)");
        }
        const json& items = j["items"];
        const std::string itemsPath = member(path, "items");
        if (!items.is_array()) return fail(itemsPath, "expected an array, found " + typeName(items));
        out.items.resize(items.size());
        // The none item is checked first: a list that lacks it is better told so than told it is short.
        if (!items.empty() && !item(items[0], index(itemsPath, 0), true, out.items[0])) return false;
        if (items.size() < std::size_t(1 + minRealItemsPerType)) {
            return fail(itemsPath, "expected the \"none\" item and at least " +
                                       std::to_string(minRealItemsPerType) + " items, found " +
                                       std::to_string(items.size()) + " in all");
        }
        for (std::size_t i = 1; i < items.size(); ++i) {
            const std::string itemPath = index(itemsPath, i);
            if (!item(items[i], itemPath, false, out.items[i])) return false;
            for (std::size_t k = 0; k < i; ++k) {
                if (out.items[k].name == out.items[i].name) {
                    return fail(member(itemPath, "name"), "\"" + out.items[i].name +
                                                              "\" is already the name of " +
                                                              index(itemsPath, k));
                }
            }
        }
        return true;
    }

    bool catalogue(const json& root, AccessoryCatalogue& out) {
        if (!root.is_object()) return fail("", "expected an object with \"types\", found " + typeName(root));
        if (!keys(root, "", {"types"})) return false;
        const json& types = root["types"];
        if (!types.is_array()) return fail("types", "expected an array, found " + typeName(types));
        if (types.size() != std::size_t(accessoryTypeCount)) {
            return fail("types", "expected " + std::to_string(accessoryTypeCount) + " types, found " +
                                     std::to_string(types.size()));
        }
        out.types.resize(types.size());
        for (std::size_t t = 0; t < types.size(); ++t) {
            if (!type(types[t], index("types", t), int(t), out.types[t])) return false;
        }
        return true;
    }
};

} // namespace

glm::quat partRotation(const PrimitivePart& part) {
    const glm::vec3 r = glm::radians(part.rotationDegrees);
    const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

std::variant<AccessoryCatalogue, std::string>
parseAccessoryCatalogue(std::string_view jsonText, const std::string& fileNameForMessages) {
    TrackingSax sax(jsonText);
    const bool parsed = json::sax_parse(jsonText.begin(), jsonText.end(), &sax);
    if (!parsed || sax.error) {
        return fileNameForMessages + ": " + sax.error.value_or("invalid JSON");
    }
    Checker checker;
    AccessoryCatalogue catalogue;
    if (!checker.catalogue(sax.root, catalogue)) {
        const Failure& f = *checker.failure;
        return fileNameForMessages + ": " + (f.path.empty() ? "" : f.path + ": ") + f.problem;
    }
    return catalogue;
}

std::variant<AccessoryCatalogue, std::string> loadAccessoryCatalogue(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return path + ": cannot open the accessory catalogue (" + std::strerror(errno) + ")";
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return path + ": cannot read the accessory catalogue";
    return parseAccessoryCatalogue(text.str(), path);
}

std::string accessoryCataloguePath() {
    const char* dir = std::getenv("RR_DATA_DIR");
    const std::string base = dir && *dir ? std::string(dir) : std::string(RR_DATA_DIR);
    return base + "/accessories.json";
}

} // namespace content

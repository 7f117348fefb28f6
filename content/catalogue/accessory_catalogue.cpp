/*
 * Turns the accessory JSON into an AccessoryCatalogue, or into one error text about the first
 * problem met. Both public readers hand Checker::catalogue to json_reading as the root check, and
 * control then goes down from the catalogue to a type, its items, their parts and the single
 * values. Each level passes on the JSON path it has built, so a message can point at the exact
 * entry. A failed check returns straight up through its callers, which lets later lines rely on
 * what earlier ones established. Output objects are filled while checking, so after a failure they
 * may be half written.
 */
#include "content/catalogue/accessory_catalogue.h"

#include "engine/core/transform.h"

#include "content/catalogue/json_reading.h"

#include <algorithm>
#include <array>
#include <utility>

namespace content {
namespace {

using json_reading::element;
using json_reading::Json;
using json_reading::member;
using json_reading::typeName;

// Walks the document and stops at the first problem.
class Checker : public json_reading::EntryChecker {
public:
    // The order of the tests matters: get<int>() converts without a range check, so fitsInt has to
    // come first. A value written as 12.0 is refused just like 12.5, since the parser stores both
    // as floating point.
    bool integer(const Json& j, const std::string& path, int& out) {
        if (!j.is_number()) return fail(path, "expected a whole number, found " + typeName(j));
        if (!j.is_number_integer()) return fail(path, "expected a whole number, found " + j.dump());
        if (!json_reading::fitsInt(j)) return fail(path, "the number " + j.dump() + " is out of range");
        out = j.get<int>();
        return true;
    }

    // On failure, out may already hold the components before the bad one: with [1, 2, "x"] the
    // first two are written and the error names element 2.
    bool vec3(const Json& j, const std::string& path, glm::vec3& out) {
        if (!j.is_array() || j.size() != 3) {
            return fail(path, "expected an array of 3 numbers, found " +
                                  (j.is_array() ? "an array of " + std::to_string(j.size()) : typeName(j)));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number())
                return fail(element(path, i), "expected a number, found " + typeName(j[i]));
            // Tested before the cast because a double such as 1e39 is a valid JSON number but lies
            // outside float, and converting it would be undefined.
            if (!json_reading::fitsFloat(j[i]))
                return fail(element(path, i),
                            "the number " + j[i].dump() + " does not fit a float (from -3.4e38 to 3.4e38)");
            out[int(i)] = float(j[i].get<double>());
        }
        return true;
    }

    // The type is tested first because get<std::string>() throws on a value that is not a string.
    bool color(const Json& j, const std::string& path, glm::vec3& out) {
        if (!j.is_string()) return fail(path, "expected a colour \"#RRGGBB\", found " + typeName(j));
        const std::string s = j.get<std::string>();
        if (!json_reading::parseHexColor(s, out))
            return fail(path, "expected a colour \"#RRGGBB\", found \"" + s + "\"");
        return true;
    }

    // A new shape needs its row here, a larger count in the Names type and its name in the message
    // below.
    bool shape(const Json& j, const std::string& path, PrimitiveShape& out) {
        static constexpr json_reading::Names<PrimitiveShape, 7> shapes{{
            {"box", PrimitiveShape::Box},
            {"sphere", PrimitiveShape::Sphere},
            {"capsule", PrimitiveShape::Capsule},
            {"cylinder", PrimitiveShape::Cylinder},
            {"cone", PrimitiveShape::Cone},
            {"torus", PrimitiveShape::Torus},
            {"plane", PrimitiveShape::Plane},
        }};
        if (json_reading::findName(j, shapes, out)) return true;
        return fail(path, "unknown shape " + j.dump() +
                              " (expected box, sphere, capsule, cylinder, cone, torus or plane)");
    }

    // The key check must come first: operator[] on a const Json object requires the key to exist.
    // Only "rotation" is optional, and without it the part keeps its default of zero degrees.
    bool part(const Json& j, const std::string& path, PrimitivePart& out) {
        if (!keys(j, path, {"shape", "position", "scale", "color"}, {"rotation"})) return false;
        if (!shape(j["shape"], member(path, "shape"), out.shape)) return false;
        if (!vec3(j["position"], member(path, "position"), out.position)) return false;
        if (j.contains("rotation") && !vec3(j["rotation"], member(path, "rotation"), out.rotationDegrees)) {
            return false;
        }
        if (!vec3(j["scale"], member(path, "scale"), out.scale)) return false;
        for (int i = 0; i < 3; ++i) {
            // The converted float is tested, so a number tiny enough to round to 0 would be
            // refused too, while the message shows the value as the document wrote it.
            if (!(out.scale[i] > 0.0f)) {
                return fail(element(member(path, "scale"), std::size_t(i)),
                            "scale must be positive, found " + j["scale"][std::size_t(i)].dump());
            }
        }
        return color(j["color"], member(path, "color"), out.color);
    }

    // isNone selects both the permitted keys and the price rule. A price of -1 passes at index 0
    // and fails at index 2; a price of 0 does the opposite.
    bool item(const Json& j, const std::string& path, bool isNone, AccessoryItem& out) {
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
            // An empty array is accepted as equivalent to leaving the key out; out.parts stays
            // empty either way.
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
        const Json& parts = j["parts"];
        if (!parts.is_array())
            return fail(member(path, "parts"), "expected an array, found " + typeName(parts));
        if (parts.empty()) return fail(member(path, "parts"), "an item needs at least one part");
        out.parts.resize(parts.size());
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (!part(parts[p], element(member(path, "parts"), p), out.parts[p])) return false;
        }
        return true;
    }

    // expectedIndex is the entry's position in the array, so this check is what makes
    // types[i].index == i hold for code that looks a type up by index.
    bool type(const Json& j, const std::string& path, int expectedIndex, AccessoryType& out) {
        if (!keys(j, path, {"type", "name", "anchor", "items"})) return false;
        if (!integer(j["type"], member(path, "type"), out.index)) return false;
        if (out.index != expectedIndex) {
            return fail(member(path, "type"), "expected " + std::to_string(expectedIndex) +
                                                  " (types are listed in index order), found " +
                                                  std::to_string(out.index));
        }
        if (!text(j["name"], member(path, "name"), out.name)) return false;
        const Json& anchor = j["anchor"];
        // Comparing a Json value with a string literal is simply false for other JSON types, so a
        // number or null ends in the error branch without a separate type check.
        if (anchor == "head") {
            out.anchor = AccessoryAnchor::Head;
        } else if (anchor == "chest") {
            out.anchor = AccessoryAnchor::Chest;
        } else {
            return fail(member(path, "anchor"),
                        "unknown anchor " + anchor.dump() + " (expected head or chest)");
        }
        const Json& items = j["items"];
        const std::string itemsPath = member(path, "items");
        if (!items.is_array()) return fail(itemsPath, "expected an array, found " + typeName(items));
        // Sized before the count is checked, because the check of the first item already writes to
        // out.items[0].
        out.items.resize(items.size());
        // The none item is checked first: a list that lacks it is better told so than told it is short.
        if (!items.empty() && !item(items[0], element(itemsPath, 0), true, out.items[0])) return false;
        // With a minimum of 4 real items, 5 entries pass and 4 fail. An empty array skips the
        // check above and is reported here as 0 in all.
        if (items.size() < std::size_t(1 + minRealItemsPerType)) {
            return fail(itemsPath, "expected the \"none\" item and at least " +
                                       std::to_string(minRealItemsPerType) + " items, found " +
                                       std::to_string(items.size()) + " in all");
        }
        for (std::size_t i = 1; i < items.size(); ++i) {
            const std::string itemPath = element(itemsPath, i);
            if (!item(items[i], itemPath, false, out.items[i])) return false;
            // Compares with the earlier items, the "none" item included, by exact text. If
            // items[3] repeats the name of items[1], the error is placed at items[3].name and
            // mentions items[1]. The same name in two different types is allowed.
            for (std::size_t k = 0; k < i; ++k) {
                if (out.items[k].name == out.items[i].name) {
                    return fail(member(itemPath, "name"), "\"" + out.items[i].name +
                                                              "\" is already the name of " +
                                                              element(itemsPath, k));
                }
            }
        }
        return true;
    }

    // The root has an empty path, so reported paths start directly with "types". The object test
    // precedes keys and the lookup, which need an object.
    bool catalogue(const Json& root, AccessoryCatalogue& out) {
        if (!root.is_object()) return fail("", "expected an object with \"types\", found " + typeName(root));
        if (!keys(root, "", {"types"})) return false;
        const Json& types = root["types"];
        if (!types.is_array()) return fail("types", "expected an array, found " + typeName(types));
        if (types.size() != std::size_t(accessoryTypeCount)) {
            return fail("types", "expected " + std::to_string(accessoryTypeCount) + " types, found " +
                                     std::to_string(types.size()));
        }
        out.types.resize(types.size());
        for (std::size_t t = 0; t < types.size(); ++t) {
            if (!type(types[t], element("types", t), int(t), out.types[t])) return false;
        }
        return true;
    }
};

} // namespace

// Gives the rotation alone; the part's position and scale remain for the caller to apply.
glm::quat partRotation(const PrimitivePart& part) {
    return engine::quatFromEulerDegrees(part.rotationDegrees);
}

// Uses the same root check as loadAccessoryCatalogue, so text held in memory obeys the same rules
// as a file. Callers must test which alternative the variant holds before using it: the string is
// the error.
std::variant<AccessoryCatalogue, std::string>
parseAccessoryCatalogue(std::string_view jsonText, const std::string& fileNameForMessages) {
    return json_reading::readDocument(jsonText, fileNameForMessages, &Checker::catalogue);
}

std::variant<AccessoryCatalogue, std::string> loadAccessoryCatalogue(const std::string& path) {
    return json_reading::loadDocument(path, "accessory catalogue", &Checker::catalogue);
}

std::string accessoryCataloguePath() {
    return json_reading::dataFilePath("accessories.json");
}

} // namespace content

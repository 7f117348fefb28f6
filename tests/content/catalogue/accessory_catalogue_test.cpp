// The accessory catalogue: the shipped file loads and its models sit where they belong on the dummy, and
// malformed files are refused with a message naming the file, the entry and the problem.
#include "content/catalogue/accessory_catalogue.h"

#include "support/fresh_folder.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using content::AccessoryAnchor;
using content::AccessoryCatalogue;
using content::AccessoryItem;
using content::AccessoryType;
using content::PrimitivePart;
using content::PrimitiveShape;

// ---- geometry helpers ----------------------------------------------------------------------------------

constexpr float headRadius = 0.12f;
// Half the chest box's size in metres, measured from its centre, which is the origin of the chest
// anchor's frame. The front is therefore at z = 0.10 and the top at y = 0.15.
const glm::vec3 chestHalf{0.18f, 0.15f, 0.10f};
// 0.15 + 0.17 + 0.12 = 0.44 m above the chest's centre, in the chest's frame; the flags are
// measured against it.
constexpr float headTopInChest = 0.15f + 0.17f + headRadius; // chest top + neck gap + head radius

// Takes a point of the unit primitive into the anchor's frame: scaled first, then rotated, then
// moved. contains undoes the same steps in the opposite order, so the two must change together.
glm::vec3 toWorld(const PrimitivePart& p, glm::vec3 unit) {
    return p.position + content::partRotation(p) * (unit * p.scale);
}

// Points on the surface of the scaled, rotated primitive: enough to find how far it reaches.
std::vector<glm::vec3> surfacePoints(const PrimitivePart& p) {
    // The points are gathered on the unsized primitive, centred on the origin, and placed by
    // toWorld only at the end.
    std::vector<glm::vec3> unit;
    const int around = 32;
    // Adds a ring of 32 points about the y axis at height y. A radius of 0 puts all of them on the
    // axis, which does no harm when looking for extremes.
    auto circle = [&](float y, float r) {
        for (int i = 0; i < around; ++i) {
            const float a = glm::two_pi<float>() * float(i) / float(around);
            unit.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    };
    // Seventeen rings from the top pole to the bottom one, on a ball of radius 0.5. The offsets
    // move the upper and lower halves apart: 0 and 0 leave a sphere, 0.5 and -0.5 give a capsule
    // that reaches from y = -1 to y = 1.
    auto sphere = [&](float yOffsetTop, float yOffsetBottom) {
        for (int k = 0; k <= 16; ++k) {
            const float t = glm::pi<float>() * float(k) / 16.0f;
            const float y = 0.5f * std::cos(t);
            circle(y + (y >= 0 ? yOffsetTop : yOffsetBottom), 0.5f * std::sin(t));
        }
    };
    switch (p.shape) {
    case PrimitiveShape::Box:
        // The three bits of c choose the signs of x, y and z: c = 5 is binary 101 and gives (0.5,
        // -0.5, 0.5).
        for (int c = 0; c < 8; ++c)
            unit.push_back({c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f});
        break;
    case PrimitiveShape::Sphere:
        sphere(0, 0);
        break;
    case PrimitiveShape::Capsule:
        sphere(0.5f, -0.5f);
        break;
    case PrimitiveShape::Cylinder:
        circle(0.5f, 0.5f);
        circle(-0.5f, 0.5f);
        break;
    case PrimitiveShape::Cone:
        // The base ring is at the bottom and the single point added next is the tip at y = 0.5;
        // the straight side between them cannot reach farther than these.
        circle(-0.5f, 0.5f);
        unit.push_back({0, 0.5f, 0});
        break;
    case PrimitiveShape::Torus:
        // Twelve rings round the tube. The tube's centre runs at radius 0.5 and the tube itself
        // has radius 0.1, so the unit torus reaches out to 0.6 and not to 0.5 like the other round
        // shapes.
        for (int k = 0; k < 12; ++k) {
            const float v = glm::two_pi<float>() * float(k) / 12.0f;
            circle(0.1f * std::sin(v), 0.5f + 0.1f * std::cos(v));
        }
        break;
    case PrimitiveShape::Plane:
        // A flat square in the xz plane; bit 0 of c chooses the side in x and bit 1 the side in z.
        for (int c = 0; c < 4; ++c)
            unit.push_back({c & 1 ? 0.5f : -0.5f, 0, c & 2 ? 0.5f : -0.5f});
        break;
    }
    std::vector<glm::vec3> out;
    for (const glm::vec3& u : unit)
        out.push_back(toWorld(p, u));
    return out;
}

// Whether a point in the anchor's frame lies inside the part (a plane counts as 1 mm thick).
bool contains(const PrimitivePart& p, glm::vec3 point) {
    // Brings the point into the unit primitive's frame by undoing the move, the rotation and the
    // scale, so that each shape is tested at one fixed size. The division needs a scale without
    // zeros, which holds for loaded parts because the parser refuses any scale that is not
    // positive.
    const glm::vec3 l = (glm::inverse(content::partRotation(p)) * (point - p.position)) / p.scale;
    // Distance from the y axis, about which the cylinder, the cone and the torus are round.
    const float r = std::sqrt(l.x * l.x + l.z * l.z);
    switch (p.shape) {
    case PrimitiveShape::Box:
        return std::abs(l.x) <= 0.5f && std::abs(l.y) <= 0.5f && std::abs(l.z) <= 0.5f;
    case PrimitiveShape::Sphere:
        return glm::length(l) <= 0.5f;
    case PrimitiveShape::Capsule:
        // The distance to the nearest point of the segment from y = -0.5 to y = 0.5. Within that
        // stretch only x and z count; beyond it the rounded ends take over. At x = z = 0 a height
        // of 0.9 leaves 0.4 and is inside, 1.1 leaves 0.6 and is outside.
        return glm::length(glm::vec3(l.x, std::max(std::abs(l.y) - 0.5f, 0.0f), l.z)) <= 0.5f;
    case PrimitiveShape::Cylinder:
        return std::abs(l.y) <= 0.5f && r <= 0.5f;
    case PrimitiveShape::Cone:
        return std::abs(l.y) <= 0.5f && r <= 0.5f - l.y;
    case PrimitiveShape::Torus:
        // The squared distance from the tube's centre line against the tube's radius squared, 0.1
        // * 0.1. At r = 0.55 and y = 0.05 the sum is 0.005, so the point is inside.
        return (r - 0.5f) * (r - 0.5f) + l.y * l.y <= 0.01f;
    case PrimitiveShape::Plane:
        // The height is multiplied by the scale again to get metres, so that the plane counts as
        // half a millimetre thick on each side however its y scale is set.
        return std::abs(l.y * p.scale.y) <= 0.0005f && std::abs(l.x) <= 0.5f && std::abs(l.z) <= 0.5f;
    }
    return false;
}

// The first distance along the ray (up to maxDistance) at which the item has a part, if any.
std::optional<float> hitDistance(const AccessoryItem& item, glm::vec3 origin, glm::vec3 direction,
                                 float maxDistance) {
    const glm::vec3 d = glm::normalize(direction);
    // Walks the ray in steps of half a millimetre, which is shorter than the 1 mm a plane counts
    // for, so a plane is not stepped over. A start already inside a part gives 0. Callers must
    // therefore ask whether there is a value, not whether it is different from zero.
    for (float t = 0; t <= maxDistance; t += 0.0005f) {
        for (const PrimitivePart& p : item.parts) {
            if (contains(p, origin + d * t)) return t;
        }
    }
    return std::nullopt;
}

struct Reach {
    // The starting values lie beyond any real model, so the first point replaces them. An item
    // with no parts would keep them, which is one reason why the tests skip item 0, the "None"
    // item.
    float farthest = 0; // from the anchor's origin
    float highest = -1e9f;
    glm::vec3 min{1e9f}, max{-1e9f};
};

Reach reachOf(const AccessoryItem& item) {
    Reach r;
    for (const PrimitivePart& p : item.parts) {
        // Each part is sampled on its surface only; that is enough, since the extremes of a solid
        // lie on its surface.
        for (const glm::vec3& q : surfacePoints(p)) {
            r.farthest = std::max(r.farthest, glm::length(q));
            r.highest = std::max(r.highest, q.y);
            r.min = glm::min(r.min, q);
            r.max = glm::max(r.max, q);
        }
    }
    return r;
}

std::string describe(const AccessoryType& type, const AccessoryItem& item) {
    return type.name + " / " + item.name;
}

// ---- the shipped file ----------------------------------------------------------------------------------

const AccessoryCatalogue& shipped() {
    // Loaded once, on the first call, and shared by all the tests of the shipped file. If loading
    // fails, the error is recorded in the test that called first, and every caller gets an empty
    // catalogue: loops over its types then do nothing, and a lookup with at() throws, which gtest
    // reports as a failure.
    static const AccessoryCatalogue catalogue = [] {
        auto loaded = content::loadAccessoryCatalogue(content::accessoryCataloguePath());
        if (auto* error = std::get_if<std::string>(&loaded)) {
            ADD_FAILURE() << *error;
            return AccessoryCatalogue{};
        }
        return std::get<AccessoryCatalogue>(std::move(loaded));
    }();
    return catalogue;
}

struct ExpectedType {
    const char* name;
    AccessoryAnchor anchor;
};
// The position in this table is the type's index in the file. The enum below lists the same types
// in the same order, so a change to one must be made in the other.
const std::array<ExpectedType, content::accessoryTypeCount> expectedTypes{{
    {"Hats", AccessoryAnchor::Head},
    {"Glasses", AccessoryAnchor::Head},
    {"Collars", AccessoryAnchor::Chest},
    {"Pendants", AccessoryAnchor::Chest},
    {"Flags", AccessoryAnchor::Chest},
    {"Tiny Hats", AccessoryAnchor::Head},
    {"Big Hats", AccessoryAnchor::Head},
    {"Woman's Hats", AccessoryAnchor::Head},
    {"Modern Hats", AccessoryAnchor::Head},
    {"Winter Hats", AccessoryAnchor::Head},
    {"Funny Hats", AccessoryAnchor::Head},
    {"Office Hats", AccessoryAnchor::Head},
    {"Ritual Masks", AccessoryAnchor::Head},
    {"Helmets", AccessoryAnchor::Head},
    {"Horror Masks", AccessoryAnchor::Head},
    {"Masks", AccessoryAnchor::Head},
    {"Head Accessories", AccessoryAnchor::Head},
    {"Historical Hats", AccessoryAnchor::Head},
}};

// Indices into the catalogue's types, for tests that concern one type or a few. The order carries
// meaning: the price test takes everything from RitualMasks (12) to HeadAccessories (16) as the
// rarer types.
enum : int {
    Hats,
    Glasses,
    Collars,
    Pendants,
    Flags,
    TinyHats,
    BigHats,
    WomansHats,
    ModernHats,
    WinterHats,
    FunnyHats,
    OfficeHats,
    RitualMasks,
    Helmets,
    HorrorMasks,
    Masks,
    HeadAccessories,
    HistoricalHats
};

TEST(ShippedAccessoryCatalogue, LoadsWithTheTypesInTheirOrder) {
    const AccessoryCatalogue& c = shipped();
    // A fatal check, because the loop uses the same index in expectedTypes and must not run past
    // its end.
    ASSERT_EQ(c.types.size(), std::size_t(content::accessoryTypeCount));
    for (std::size_t i = 0; i < c.types.size(); ++i) {
        EXPECT_EQ(c.types[i].index, int(i));
        EXPECT_EQ(c.types[i].name, expectedTypes[i].name) << i;
        EXPECT_EQ(c.types[i].anchor, expectedTypes[i].anchor) << c.types[i].name;
    }
}

TEST(ShippedAccessoryCatalogue, ItemsHaveSensiblePricesAndModels) {
    // One set for all types, which is stricter than the parser: that refuses a repeated name only
    // within a type, and the generated catalogue further down uses "Item 1" in every type and
    // still loads.
    std::set<std::string> allNames;
    for (const AccessoryType& type : shipped().types) {
        // The rarer types (ritual masks .. head accessories) cost more than any common item.
        const bool rare = type.index >= RitualMasks && type.index <= HeadAccessories;
        // Item 0 is the "None" entry, with a price of -1 and no parts, so neither the price nor
        // the part limits apply to it. The loops over the items below start at 1 for the same
        // reason.
        for (std::size_t i = 1; i < type.items.size(); ++i) {
            const AccessoryItem& item = type.items[i];
            // Ordinary items cost from 100 to 5000, the rarer ones from 1000 to 5000.
            EXPECT_GE(item.price, rare ? 1000 : 100) << describe(type, item);
            EXPECT_LE(item.price, 5000) << describe(type, item);
            EXPECT_GE(item.parts.size(), 2u) << describe(type, item);
            EXPECT_LE(item.parts.size(), 10u) << describe(type, item);
            EXPECT_TRUE(allNames.insert(item.name).second) << "two items are called " << item.name;
        }
    }
}

TEST(ShippedAccessoryCatalogue, NothingFloatsAwayFromItsAnchor) {
    for (const AccessoryType& type : shipped().types) {
        for (std::size_t i = 1; i < type.items.size(); ++i) {
            const AccessoryItem& item = type.items[i];
            const Reach r = reachOf(item);
            // Positions are relative to the anchor: for the head the origin is the centre of a
            // ball of radius 0.12, so one distance is enough, while the chest gets a box with
            // separate limits on each axis.
            if (type.anchor == AccessoryAnchor::Head) {
                EXPECT_LE(r.farthest, 0.45f) << describe(type, item);
                // Something must show outside the head sphere, or the item is invisible.
                EXPECT_GT(r.farthest, headRadius + 0.005f) << describe(type, item);
            } else {
                // Around the chest, reaching up past the head for flags.
                EXPECT_GE(r.min.x, -0.45f) << describe(type, item);
                EXPECT_LE(r.max.x, 0.45f) << describe(type, item);
                EXPECT_GE(r.min.y, -0.35f) << describe(type, item);
                // The head's top is at 0.44 in this frame, so a flag has about 0.4 m left above
                // it.
                EXPECT_LE(r.max.y, 0.85f) << describe(type, item);
                EXPECT_GE(r.min.z, -0.35f) << describe(type, item);
                EXPECT_LE(r.max.z, 0.35f) << describe(type, item);
            }
        }
    }
}

// In the head's frame, with z pointing forward. Both points are about 0.1205 m from the centre,
// just on the surface of the head.
const glm::vec3 leftEye{-0.045f, 0.02f, 0.11f}, rightEye{0.045f, 0.02f, 0.11f};
const glm::vec3 forward{0, 0, 1};

// Where a part fills the space in front of the eyes, if one does. Parts that hug the head within a few
// millimetres (a cap's dome at the temples) cannot be told from the skin and do not count.
std::optional<glm::vec3> coversTheEyes(const AccessoryItem& item) {
    // Scans a grid with 2.5 mm between points over both eyes and 0.3 m forward, some 80,000
    // points, each tried against every part until one fits. A finer step costs with the cube: half
    // the step means eight times the points.
    const float step = 0.0025f;
    for (float x = -0.065f; x <= 0.065f; x += step) {
        for (float y = 0.005f; y <= 0.035f; y += step) {
            for (float z = 0.0f; z <= 0.3f; z += step) {
                const glm::vec3 q{x, y, z};
                // Leaves out the head itself and a 4 mm skin around it. Straight ahead at eye
                // height (x = 0, y = 0.02) this means that points count from about z = 0.1224 on.
                if (glm::length(q) <= headRadius + 0.004f) continue;
                for (const PrimitivePart& p : item.parts) {
                    // The first point found in scan order, from low x upwards; it is meant for the
                    // failure message and need not be the nearest.
                    if (contains(p, q)) return q;
                }
            }
        }
    }
    return std::nullopt;
}

// Goes through the hat types only. Glasses, helmets, the three kinds of masks and head accessories
// are left out and may cover the eyes.
TEST(ShippedAccessoryCatalogue, HatsLeaveTheEyesFree) {
    for (int t : {Hats, TinyHats, BigHats, WomansHats, ModernHats, WinterHats, FunnyHats, OfficeHats,
                  HistoricalHats}) {
        const AccessoryType& type = shipped().types.at(std::size_t(t));
        for (std::size_t i = 1; i < type.items.size(); ++i) {
            if (auto q = coversTheEyes(type.items[i])) {
                ADD_FAILURE() << describe(type, type.items[i]) << " covers the eyes at " << q->x << ", "
                              << q->y << ", " << q->z;
            }
        }
    }
}

TEST(ShippedAccessoryCatalogue, GlassesSitJustInFrontOfTheEyes) {
    const AccessoryType& type = shipped().types.at(Glasses);
    for (std::size_t i = 1; i < type.items.size(); ++i) {
        // A monocle covers one eye only.
        std::optional<float> nearest;
        // A ray goes straight forward from each eye and the shorter distance is kept. The fallback
        // of 1 is longer than the 0.1 m searched, so the first hit replaces it.
        for (glm::vec3 eye : {leftEye, rightEye}) {
            if (auto d = hitDistance(type.items[i], eye, forward, 0.1f))
                nearest = std::min(nearest.value_or(1.f), *d);
        }
        // Fatal, because the next line reads the value.
        ASSERT_TRUE(nearest) << describe(type, type.items[i]);
        // The eyes are at z = 0.11, so the nearest glass has to begin within 3 cm of them: a hit
        // after 0.02 m lies at 0.13 and passes.
        EXPECT_LE(leftEye.z + *nearest, 0.14f) << describe(type, type.items[i]);
    }
}

TEST(ShippedAccessoryCatalogue, MasksCoverTheFaceFront) {
    // Both points lie 3 to 4 mm beneath the surface of the head, so a mask that sits flush with
    // the skin is still met by the ray.
    const glm::vec3 faceCentre{0, 0.02f, 0.115f}, mouth{0, -0.05f, 0.105f};
    for (int t : {RitualMasks, HorrorMasks, Masks}) {
        const AccessoryType& type = shipped().types.at(std::size_t(t));
        for (std::size_t i = 1; i < type.items.size(); ++i) {
            const AccessoryItem& item = type.items[i];
            // Either point will do, so a mask for only the upper or only the lower half of the
            // face passes.
            EXPECT_TRUE(hitDistance(item, faceCentre, forward, 0.08f) ||
                        hitDistance(item, mouth, forward, 0.08f))
                << describe(type, item);
        }
    }
}

TEST(ShippedAccessoryCatalogue, HelmetsEncloseTheTopOfTheHead) {
    const AccessoryType& type = shipped().types.at(Helmets);
    // Straight up, and 30 degrees above the ears, the back of the head and the forehead.
    const float c = std::cos(glm::radians(30.0f)), s = 0.5f;
    for (std::size_t i = 1; i < type.items.size(); ++i) {
        // The slanted directions combine cos 30 = 0.866 with sin 30 = 0.5 and so have length 1,
        // which puts d * headRadius exactly on the head's surface. With 6 cm to search, the helmet
        // has to be met within 0.18 m of the head's centre in all five directions.
        for (glm::vec3 d : {glm::vec3(0, 1, 0), glm::vec3(c, s, 0), glm::vec3(-c, s, 0), glm::vec3(0, s, -c),
                            glm::vec3(0, s, c)}) {
            // Starting on the head's surface: a helmet smaller than the head never gets hit.
            EXPECT_TRUE(hitDistance(type.items[i], d * headRadius, d, 0.06f))
                << describe(type, type.items[i]) << " leaves the head open towards " << d.x << "," << d.y
                << "," << d.z;
        }
    }
}

TEST(ShippedAccessoryCatalogue, CollarsGoAroundTheNeck) {
    const AccessoryType& type = shipped().types.at(Collars);
    for (std::size_t i = 1; i < type.items.size(); ++i) {
        bool ring = false;
        for (const PrimitivePart& p : type.items[i].parts) {
            // The unit torus has its ring at radius 0.5, so a scale of 0.2 gives a ring of 0.1 m.
            // An oval ring is judged by its narrower side.
            const float majorRadius = 0.5f * std::min(p.scale.x, p.scale.z);
            // One torus that meets all the conditions is enough: centred within 2 cm of the neck's
            // axis, at a height around the chest's top of 0.15, and with a ring radius between 5
            // and 15 cm. The other parts of the collar may be anything.
            ring = ring || (p.shape == PrimitiveShape::Torus && std::abs(p.position.x) < 0.02f &&
                            std::abs(p.position.z) < 0.02f && p.position.y > 0.12f && p.position.y < 0.2f &&
                            majorRadius > 0.05f && majorRadius < 0.15f);
        }
        EXPECT_TRUE(ring) << describe(type, type.items[i]);
    }
}

TEST(ShippedAccessoryCatalogue, PendantsHangOnTheChestFront) {
    const AccessoryType& type = shipped().types.at(Pendants);
    for (std::size_t i = 1; i < type.items.size(); ++i) {
        bool hanging = false;
        // Tries heights from 10 cm below the chest's centre to 10 cm above it, 5 mm apart, and
        // stops at the first hit. Each ray starts on the chest's front face and looks 4 cm ahead,
        // so a pendant buried in the chest or floating far in front of it is not found.
        for (float y = -0.1f; y <= 0.1f && !hanging; y += 0.005f) {
            hanging = bool(hitDistance(type.items[i], {0, y, chestHalf.z}, forward, 0.04f));
        }
        EXPECT_TRUE(hanging) << describe(type, type.items[i]);
    }
}

TEST(ShippedAccessoryCatalogue, FlagsStickUpBehindTheHead) {
    const AccessoryType& type = shipped().types.at(Flags);
    for (std::size_t i = 1; i < type.items.size(); ++i) {
        const AccessoryItem& item = type.items[i];
        // The highest point must be above 0.44 + 0.1 = 0.54 m in the chest's frame, so that the
        // flag shows over the head.
        EXPECT_GT(reachOf(item).highest, headTopInChest + 0.1f) << describe(type, item);
        for (const PrimitivePart& p : item.parts) {
            for (const glm::vec3& q : surfacePoints(p)) {
                // The limit depends on the height of each point. Above the chest's top, at 0.15,
                // it must be behind the back of the head (z below -0.12); lower down, behind the
                // chest's centre plane is enough, so a pole may run close to the back.
                EXPECT_LT(q.z, q.y > chestHalf.y ? -headRadius : 0.0f)
                    << describe(type, item) << ": a part is not behind the "
                    << (q.y > chestHalf.y ? "head" : "chest");
            }
        }
    }
}

// ---- reading values ------------------------------------------------------------------------------------

// A valid catalogue in text, with edits at entry paths so a case can break exactly one thing.
struct Edits {
    // With no edits these values give a file that the parser accepts, with the required number of
    // types and the smallest number of real items allowed in each.
    int typeCount = content::accessoryTypeCount;
    int realItems = content::minRealItemsPerType;
    // The values go into the text as they stand, so a string needs its own quotes: "\"cube\""
    // writes "cube", while "tru" writes a broken literal. A path that matches nothing changes
    // nothing, and a case built on it then fails because the file is still valid.
    std::map<std::string, std::string> replace; // entry path -> raw JSON; "" drops the key
    // Keyed by the object and not by one of its keys. The text goes last in the object, which
    // allows what replace cannot do: an unknown key, or a key for the second time.
    std::map<std::string, std::string> append;  // object path -> raw `"key": value` appended to it
    // Index of the type whose "None" item is left out; -1 leaves out none.
    int typeWithoutNone = -1;
};

// Writes the catalogue from the inside outwards: parts, items, types, then the outer object. Each
// level passes its own path to object, which applies the edits for that path. The paths have the
// form the parser uses in its messages, so a test can use one path both to break an entry and to
// look for it in the error.
std::string catalogueText(const Edits& e) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // The outermost object has an empty path; its key is "types" and not ".types".
    auto member = [](const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    };
    // Writes one object with its keys in the given order. For the path types[1].items[2] and the
    // key price it looks for an edit at types[1].items[2].price and writes that in place of the
    // usual 200.
    auto object = [&](const std::string& path, const Fields& fields) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, value] : fields) {
            auto r = e.replace.find(member(path, key));
            // A dropped key leaves the first flag as it was, so the next key written does not get
            // a comma in front of it.
            if (r != e.replace.end() && r->second.empty()) continue;
            out += (first ? "\"" : ", \"") + key + "\": " + (r != e.replace.end() ? r->second : value);
            first = false;
        }
        if (auto a = e.append.find(path); a != e.append.end()) out += (first ? "" : ", ") + a->second;
        return out + "}";
    };
    std::string types;
    for (int t = 0; t < e.typeCount; ++t) {
        const std::string tp = "types[" + std::to_string(t) + "]";
        // Without its "None" item the type starts with Item 1, and the paths are counted from the
        // new start. For type 5, Item 1 becomes items[0] at a price of 100. Four items remain, so
        // what the parser meets is an entry that should cost -1 and does not.
        const int skipped = t == e.typeWithoutNone ? 1 : 0;
        std::string items;
        for (int i = skipped; i <= e.realItems; ++i) {
            const std::string ip = tp + ".items[" + std::to_string(i - skipped) + "]";
            Fields fields{{"name", i == 0 ? "\"None\"" : "\"Item " + std::to_string(i) + "\""},
                          {"price", i == 0 ? "-1" : std::to_string(100 * i)}};
            // Only real items get a model. The "None" item has no parts key at all, so a test that
            // wants one there has to append it.
            if (i > 0) {
                fields.push_back({"parts", "[" +
                                               object(ip + ".parts[0]", {{"shape", "\"box\""},
                                                                         {"position", "[0, 0.1, 0]"},
                                                                         {"rotation", "[0, 45, 0]"},
                                                                         {"scale", "[0.2, 0.1, 0.2]"},
                                                                         {"color", "\"#FF8000\""}}) +
                                               "]"});
            }
            items += (i > skipped ? ",\n    " : "\n    ") + object(ip, fields);
        }
        // The type number repeats the position, as the parser demands, and types 2 to 4 go on the
        // chest, as in the shipped file.
        types += (t ? ",\n  " : "\n  ") + object(tp, {{"type", std::to_string(t)},
                                                      {"name", "\"Type " + std::to_string(t) + "\""},
                                                      {"anchor", t >= 2 && t <= 4 ? "\"chest\"" : "\"head\""},
                                                      {"items", "[" + items + "]"}});
    }
    return object("", {{"types", "[" + types + "\n]"}}) + "\n";
}

// Only a label for the messages: these tests hand the text straight to the parser.
const std::string fileName = "test/accessories.json";

// The two edits touch one part only: a different shape, and no rotation. Item 1 keeps its 45
// degrees, which shows that the zero rotation of item 2 comes from the missing key and not from a
// parser that ignores rotations.
TEST(AccessoryCatalogueParsing, ReadsEveryField) {
    Edits e;
    e.replace["types[1].items[2].parts[0].shape"] = "\"torus\"";
    e.replace["types[1].items[2].parts[0].rotation"] = "";
    auto parsed = content::parseAccessoryCatalogue(catalogueText(e), fileName);
    // The text after << is evaluated only when the check fails. That matters here, because reading
    // the string out of a result that holds a catalogue would throw.
    ASSERT_TRUE(std::holds_alternative<AccessoryCatalogue>(parsed)) << std::get<std::string>(parsed);
    const AccessoryCatalogue& c = std::get<AccessoryCatalogue>(parsed);
    ASSERT_EQ(c.types.size(), 18u);
    EXPECT_EQ(c.types[3].anchor, AccessoryAnchor::Chest);
    EXPECT_EQ(c.types[5].anchor, AccessoryAnchor::Head);
    EXPECT_EQ(c.types[5].name, "Type 5");
    ASSERT_EQ(c.types[1].items.size(), 5u);
    EXPECT_EQ(c.types[1].items[0].name, "None");
    EXPECT_TRUE(c.types[1].items[0].parts.empty());
    const AccessoryItem& item = c.types[1].items[2];
    EXPECT_EQ(item.name, "Item 2");
    EXPECT_EQ(item.price, 200);
    ASSERT_EQ(item.parts.size(), 1u);
    const PrimitivePart& part = item.parts[0];
    EXPECT_EQ(part.shape, PrimitiveShape::Torus);
    EXPECT_EQ(part.position, glm::vec3(0, 0.1f, 0));
    EXPECT_EQ(part.rotationDegrees, glm::vec3(0)); // optional, absent here
    EXPECT_EQ(part.scale, glm::vec3(0.2f, 0.1f, 0.2f));
    EXPECT_FLOAT_EQ(part.color.r, 1.0f);
    // The colour is #FF8000, and hexadecimal 80 is 128: the channels are divided by 255 with no
    // further conversion.
    EXPECT_FLOAT_EQ(part.color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(part.color.b, 0.0f);
    EXPECT_EQ(c.types[1].items[1].parts[0].rotationDegrees, glm::vec3(0, 45, 0));
}

TEST(AccessoryCatalogueParsing, RotationTurnsAboutZThenXThenY) {
    auto turned = [](glm::vec3 degrees, glm::vec3 v) {
        PrimitivePart p;
        p.rotationDegrees = degrees;
        return content::partRotation(p) * v;
    };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; };
    EXPECT_TRUE(near(turned({90, 0, 0}, {0, 1, 0}), {0, 0, 1}));  // tip forward
    EXPECT_TRUE(near(turned({0, 0, 90}, {0, 1, 0}), {-1, 0, 0})); // lean to the left
    EXPECT_TRUE(near(turned({0, 90, 0}, {0, 0, 1}), {1, 0, 0}));  // yaw
    // This case tells the order apart. About x first, up becomes forward, and the yaw takes that
    // to the right. With the yaw first, up would stay up and then tip to (0, 0, 1).
    EXPECT_TRUE(near(turned({90, 90, 0}, {0, 1, 0}), {1, 0, 0})); // tipped, then yawed
    // The same for z and x: the lean takes right to up and the tip takes up to forward. The other
    // way round, the x turn would leave (1, 0, 0) alone and the result would be (0, 1, 0).
    EXPECT_TRUE(near(turned({90, 0, 90}, {1, 0, 0}), {0, 0, 1})); // leaned, then tipped
}

// ---- refusing malformed files --------------------------------------------------------------------------

struct BadCase {
    const char* what;
    // A function and not a string, so each text is built only when its case runs.
    std::function<std::string()> text;
    // An empty entry is found in any message, so for a fault of the whole file this check asks
    // nothing and the wording has to tell.
    const char* entry;            // the entry the message must name ("" for the whole file)
    const char* problem;          // a fragment of the problem's wording
    const char* lineOf = nullptr; // the message must give the line on which this text first appears
};

// Runs one edit on the default settings and gives the resulting text, so that a case in the table
// is a single expression.
std::string with(std::function<void(Edits&)> edit) {
    Edits e;
    edit(e);
    return catalogueText(e);
}

const std::vector<BadCase>& badCases() {
    // The table goes from texts that are not JSON, through a wrong structure and wrong values, to
    // keys that are unknown or repeated. Each case expects the path of the entry at fault, down to
    // the element of a vector where one number is wrong.
    static const std::vector<BadCase> cases = {
        {"empty file", [] { return std::string(); }, "", "invalid JSON at line 1"},
        {"not JSON", [] { return std::string("types: 18"); }, "", "invalid JSON at line 1, column 2"},
        {"truncated",
         [] {
             auto t = catalogueText({});
             return t.substr(0, t.size() / 2);
         },
         "", "invalid JSON"},
        {"bad literal", [] { return with([](Edits& e) { e.replace["types[2].anchor"] = "tru"; }); },
         "types[2].anchor", "invalid JSON", "tru"},
        {"missing comma",
         [] { return with([](Edits& e) { e.replace["types[6].items[3].parts[0].position"] = "[0 0, 0]"; }); },
         "types[6].items[3].parts[0].position[1]", "invalid JSON", "[0 0, 0]"},
        {"trailing text", [] { return catalogueText({}) + "}"; }, "", "invalid JSON"},
        {"not an object", [] { return std::string("[1, 2]"); }, "", "expected an object"},
        {"top-level typo", [] { return std::string("{\"typse\": []}"); }, "typse", "unknown key"},
        {"17 types", [] { return with([](Edits& e) { e.typeCount = 17; }); }, "types",
         "expected 18 types, found 17"},
        {"19 types", [] { return with([](Edits& e) { e.typeCount = 19; }); }, "types",
         "expected 18 types, found 19"},
        {"wrong order", [] { return with([](Edits& e) { e.replace["types[3].type"] = "4"; }); },
         "types[3].type", "expected 3"},
        {"type as text", [] { return with([](Edits& e) { e.replace["types[3].type"] = "\"3\""; }); },
         "types[3].type", "whole number"},
        {"empty type name", [] { return with([](Edits& e) { e.replace["types[7].name"] = "\"  \""; }); },
         "types[7].name", "must not be empty"},
        {"unknown anchor", [] { return with([](Edits& e) { e.replace["types[4].anchor"] = "\"back\""; }); },
         "types[4].anchor", "unknown anchor"},
        {"three real items", [] { return with([](Edits& e) { e.realItems = 3; }); }, "types[0].items",
         "at least 4 items"},
        {"missing none item", [] { return with([](Edits& e) { e.typeWithoutNone = 5; }); },
         "types[5].items[0].price", "\"none\" item and costs -1"},
        {"none item with a model",
         [] {
             // Appended and not replaced, since the generated "None" item has no parts key for
             // replace to act on.
             return with(
                 [](Edits& e) { e.append["types[8].items[0]"] = "\"parts\": [{\"shape\": \"box\"}]"; });
         },
         "types[8].items[0].parts", "no model"},
        {"negative price", [] { return with([](Edits& e) { e.replace["types[1].items[2].price"] = "-5"; }); },
         "types[1].items[2].price", "price of 0 or more"},
        {"fractional price",
         [] { return with([](Edits& e) { e.replace["types[1].items[2].price"] = "12.5"; }); },
         "types[1].items[2].price", "whole number"},
        {"price as text",
         [] { return with([](Edits& e) { e.replace["types[1].items[2].price"] = "\"300\""; }); },
         "types[1].items[2].price", "whole number"},
        {"price too large",
         [] { return with([](Edits& e) { e.replace["types[1].items[2].price"] = "3000000000"; }); },
         "types[1].items[2].price", "out of range"},
        {"missing price", [] { return with([](Edits& e) { e.replace["types[1].items[2].price"] = ""; }); },
         "types[1].items[2].price", "missing"},
        {"duplicate item name",
         [] { return with([](Edits& e) { e.replace["types[10].items[3].name"] = "\"Item 1\""; }); },
         "types[10].items[3].name", "already the name of types[10].items[1]"},
        {"item with no parts",
         [] { return with([](Edits& e) { e.replace["types[6].items[3].parts"] = "[]"; }); },
         "types[6].items[3].parts", "at least one part"},
        {"unknown shape",
         [] { return with([](Edits& e) { e.replace["types[3].items[2].parts[0].shape"] = "\"cube\""; }); },
         "types[3].items[2].parts[0].shape", "unknown shape \"cube\""},
        {"short position",
         [] { return with([](Edits& e) { e.replace["types[0].items[1].parts[0].position"] = "[0, 0.1]"; }); },
         "types[0].items[1].parts[0].position", "array of 3 numbers"},
        {"text in a vector",
         [] {
             return with(
                 [](Edits& e) { e.replace["types[0].items[1].parts[0].rotation"] = "[0, \"45\", 0]"; });
         },
         "types[0].items[1].parts[0].rotation[1]", "expected a number"},
        {"bad colour: short",
         [] { return with([](Edits& e) { e.replace["types[11].items[4].parts[0].color"] = "\"#12345\""; }); },
         "types[11].items[4].parts[0].color", "\"#RRGGBB\""},
        {"bad colour: name",
         [] { return with([](Edits& e) { e.replace["types[11].items[4].parts[0].color"] = "\"red\""; }); },
         "types[11].items[4].parts[0].color", "\"#RRGGBB\""},
        {"bad colour: digits",
         [] {
             // Right in length and in its leading sign, so only the check of the digits can refuse
             // it.
             return with([](Edits& e) { e.replace["types[11].items[4].parts[0].color"] = "\"#GG0000\""; });
         },
         "types[11].items[4].parts[0].color", "\"#RRGGBB\""},
        {"non-finite scale",
         [] {
             // 1e999 is too large even for a double, so the JSON reader itself refuses it, with
             // its own wording. The three cases that follow fit a double and are refused later,
             // when the value has to become a float.
             return with([](Edits& e) { e.replace["types[12].items[1].parts[0].scale"] = "[1e999, 1, 1]"; });
         },
         "types[12].items[1].parts[0].scale[0]", "number overflow"},
        {"position past a float",
         [] {
             return with(
                 [](Edits& e) { e.replace["types[0].items[1].parts[0].position"] = "[1e300, 0.1, 0]"; });
         },
         "types[0].items[1].parts[0].position[0]", "the number 1e+300 does not fit a float"},
        {"rotation past a float",
         [] {
             return with(
                 [](Edits& e) { e.replace["types[0].items[1].parts[0].rotation"] = "[0, -4e38, 0]"; });
         },
         "types[0].items[1].parts[0].rotation[1]", "does not fit a float"},
        {"scale past a float",
         [] {
             // Just past the largest float, which is about 3.4028e38, and in the last element, so
             // the message must point to [2].
             return with([](Edits& e) { e.replace["types[12].items[1].parts[0].scale"] = "[1, 1, 3.5e38]"; });
         },
         "types[12].items[1].parts[0].scale[2]", "does not fit a float"},
        {"negative scale",
         [] {
             // The first number is valid, so the message must name the second element and not
             // merely the vector.
             return with(
                 [](Edits& e) { e.replace["types[12].items[1].parts[0].scale"] = "[0.1, -0.2, 0.1]"; });
         },
         "types[12].items[1].parts[0].scale[1]", "positive"},
        {"zero scale",
         [] { return with([](Edits& e) { e.replace["types[12].items[1].parts[0].scale"] = "[0, 1, 1]"; }); },
         "types[12].items[1].parts[0].scale[0]", "positive"},
        {"unknown part key",
         [] {
             // The part already has its color; the other spelling must be refused as unknown and
             // not quietly skipped.
             return with(
                 [](Edits& e) { e.append["types[4].items[1].parts[0]"] = "\"colour\": \"#FFFFFF\""; });
         },
         "types[4].items[1].parts[0].colour", "unknown key"},
        {"unknown item key",
         [] { return with([](Edits& e) { e.append["types[4].items[2]"] = "\"prise\": 5"; }); },
         "types[4].items[2].prise", "unknown key"},
        {"unknown type key",
         [] { return with([](Edits& e) { e.append["types[17]"] = "\"icon\": \"hat.png\""; }); },
         "types[17].icon", "unknown key"},
        {"repeated key",
         [] { return with([](Edits& e) { e.append["types[0].items[1]"] = "\"price\": 5"; }); },
         "types[0].items[1].price", "appears twice"},
    };
    return cases;
}

TEST(AccessoryCatalogueParsing, RefusesMalformedFilesNamingTheEntryAndTheProblem) {
    // The builder itself must produce a valid file, or every case below would pass for the wrong reason.
    auto valid = content::parseAccessoryCatalogue(catalogueText({}), fileName);
    ASSERT_TRUE(std::holds_alternative<AccessoryCatalogue>(valid)) << std::get<std::string>(valid);

    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.what);
        const std::string text = c.text();
        auto parsed = content::parseAccessoryCatalogue(text, fileName);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string& error = std::get<std::string>(parsed);
        // A search backwards that may only start at position 0 tests whether the message begins
        // with the file's name.
        EXPECT_EQ(error.rfind(fileName + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.entry), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        if (c.lineOf) {
            // The first place where the text occurs, so lineOf has to be text that does not occur
            // earlier in the file.
            const std::size_t at = text.find(c.lineOf);
            ASSERT_NE(at, std::string::npos);
            const auto line = 1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n');
            EXPECT_NE(error.find("at line " + std::to_string(line) + ","), std::string::npos) << error;
        }
    }
}

// Missing required keys name the key that is missing.
TEST(AccessoryCatalogueParsing, NamesMissingKeys) {
    // Keys from each level: a type, an item and a part. A part's rotation is not among them,
    // because it may be left out.
    for (const char* path : {"types[9].items", "types[6].items[3].parts", "types[2].anchor",
                             "types[6].items[3].parts[0].scale", "types[6].items[3].parts[0].shape"}) {
        Edits e;
        e.replace[path] = "";
        auto parsed = content::parseAccessoryCatalogue(catalogueText(e), fileName);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << path;
        // The whole message is compared, so nothing may be added before or after the path and the
        // problem.
        EXPECT_EQ(std::get<std::string>(parsed), fileName + ": " + path + ": missing");
    }
}

// ---- files and paths -----------------------------------------------------------------------------------

using TempFolder = test_support::FreshFolder;

TEST(AccessoryCatalogueFiles, MissingOrBrokenFilesGiveTheirPath) {
    TempFolder dir("rr-catalogue");
    const std::string missing = (dir.path() / "nothing.json").string();
    auto a = content::loadAccessoryCatalogue(missing);
    ASSERT_TRUE(std::holds_alternative<std::string>(a));
    // Only the beginning is compared, up to "cannot open"; what follows it is left free.
    EXPECT_EQ(std::get<std::string>(a).rfind(missing + ": cannot open", 0), 0u) << std::get<std::string>(a);

    const std::string broken = (dir.path() / "accessories.json").string();
    {
        Edits e;
        e.replace["types[3].items[2].parts[0].shape"] = "\"cube\"";
        std::ofstream(broken) << catalogueText(e);
    }
    auto b = content::loadAccessoryCatalogue(broken);
    ASSERT_TRUE(std::holds_alternative<std::string>(b));
    // The message starts with the path that was opened, followed by the same entry and problem
    // that parsing a text gives.
    EXPECT_EQ(std::get<std::string>(b).rfind(broken + ": types[3].items[2].parts[0].shape: unknown shape", 0),
              0u)
        << std::get<std::string>(b);

    // A folder where a file should be.
    auto c = content::loadAccessoryCatalogue(dir.path().string());
    // This case needs a message of its own: on Linux a directory can be opened for reading, and
    // only the read itself fails.
    ASSERT_TRUE(std::holds_alternative<std::string>(c));
    EXPECT_EQ(std::get<std::string>(c),
              dir.path().string() + ": cannot open the accessory catalogue (it is a directory)");
}

TEST(AccessoryCatalogueFiles, DataFolderCanBeChosenAtRunTime) {
    const char* before = std::getenv("RR_DATA_DIR");
    // A copy of the value, because the pointer from getenv may no longer be valid once the
    // variable is changed below.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;

    ::unsetenv("RR_DATA_DIR");
    // With the variable unset, the path of the shipped file, which must exist for the tests above
    // to load it.
    const std::string builtIn = content::accessoryCataloguePath();
    EXPECT_TRUE(builtIn.ends_with("content/data/accessories.json")) << builtIn;
    EXPECT_TRUE(std::filesystem::exists(builtIn)) << builtIn;

    ::setenv("RR_DATA_DIR", "", 1);
    // A variable that is set but empty counts as not set, so the path does not become
    // "/accessories.json".
    EXPECT_EQ(content::accessoryCataloguePath(), builtIn);

    TempFolder dir("rr-catalogue");
    ::setenv("RR_DATA_DIR", dir.path().c_str(), 1);
    // The variable has changed since the first call and the result follows it, so the path must be
    // worked out on each call and not kept.
    EXPECT_EQ(content::accessoryCataloguePath(), dir.path().string() + "/accessories.json");
    std::ofstream(dir.path() / "accessories.json") << catalogueText({});
    EXPECT_TRUE(std::holds_alternative<AccessoryCatalogue>(
        content::loadAccessoryCatalogue(content::accessoryCataloguePath())));

    // The environment belongs to the whole process, and tests that run later find the shipped file
    // through this variable. The checks above are all of the kind that carries on after a failure;
    // a fatal one would return early and leave the variable pointing at the temporary folder.
    if (saved) {
        ::setenv("RR_DATA_DIR", saved->c_str(), 1);
    } else {
        ::unsetenv("RR_DATA_DIR");
    }
}

} // namespace

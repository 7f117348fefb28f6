// The accessory catalogue: the 18 accessory types a player can dress the dummy with, each with its items,
// prices and primitive models, read from content/data/accessories.json and checked before the game starts.
#pragma once

#include "engine/render/primitives.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace content {

// Unit-size primitives: box 1x1x1, sphere of diameter 1, cylinder and cone of diameter 1 and height 1 along y
// (the cone's apex at +y), capsule of diameter 1 and height 2 along y, torus of major radius 0.5 and minor
// radius 0.1 in the xz plane, plane 1x1 in xz facing +y. All are centred on their origin.
// The renderer's unit primitives, so that a part's shape goes straight to a mesh.
using PrimitiveShape = engine::PrimitiveShape;

// One primitive of an item's model, in the anchor's frame (metres, +y up, the dummy faces +z).
struct PrimitivePart {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 position{0};
    // Euler angles in degrees, applied about z first, then x, then y (R = Ry * Rx * Rz), so that a yaw in y
    // turns an already tilted part around the head.
    glm::vec3 rotationDegrees{0};
    glm::vec3 scale{1};
    glm::vec3 color{1}; // linear 0..1 from "#RRGGBB"
};

struct AccessoryItem {
    std::string name;
    int price = -1; // -1 only for the first item of a type: wearing it means wearing nothing of that type
    std::vector<PrimitivePart> parts;
};

// Head items are placed in the head's frame (origin at the head centre); chest items in the chest's frame
// (origin at the chest centre, the neck at its top centre).
enum class AccessoryAnchor { Head, Chest };

struct AccessoryType {
    int index = 0;
    std::string name;
    AccessoryAnchor anchor = AccessoryAnchor::Head;
    std::vector<AccessoryItem> items; // items[0] is the "none" item
};

struct AccessoryCatalogue {
    std::vector<AccessoryType> types; // exactly accessoryTypeCount, types[i].index == i
};

inline constexpr int accessoryTypeCount = 18;
inline constexpr int minRealItemsPerType = 4;

// The part's rotation as the convention above defines it; builders and tests share it.
glm::quat partRotation(const PrimitivePart& part);

// Parses and validates; on any problem returns an error text naming the file, the entry (e.g.
// "types[3].items[2].parts[0].shape") and the problem.
std::variant<AccessoryCatalogue, std::string> loadAccessoryCatalogue(const std::string& path);
std::variant<AccessoryCatalogue, std::string> parseAccessoryCatalogue(std::string_view jsonText,
                                                                      const std::string& fileNameForMessages);

// The shipped catalogue: RR_DATA_DIR "/accessories.json", where the environment variable RR_DATA_DIR, when
// set and not empty, replaces the built-in data folder.
std::string accessoryCataloguePath();

} // namespace content

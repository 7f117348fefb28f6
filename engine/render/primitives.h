// The unit primitives every model is built from, shared and cached: one Mesh per shape for the whole
// process. Sizes: box 1×1×1; sphere diameter 1; cylinder and cone diameter 1, height 1 along y,
// centred; capsule diameter 1, height 2 along y; torus major radius 0.5, minor 0.1, in the xz plane;
// plane 1×1 in xz facing +y. Scale the object's transform for other sizes.
#pragma once

#include "engine/render/mesh.h"

#include <memory>

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Torus, Plane };

const char* primitiveName(PrimitiveShape shape);
std::shared_ptr<const Mesh> primitiveMesh(PrimitiveShape shape);

} // namespace engine

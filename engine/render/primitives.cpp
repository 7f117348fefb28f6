#include "engine/render/primitives.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <mutex>
#include <string>

namespace engine {
namespace {

// How finely a round shape is cut: segments around its axis, rings pole to pole (even, so a
// capsule splits them between its two ends; around the tube of a torus).
struct Detail {
    int segments, rings;
    float maxRoundPixels; // drawn while its round part spans at most this many pixels (0: always)
};
// 32 segments keep a silhouette within half a pixel up to about 200 pixels across, 16 up to about
// 50, 8 up to about 14: a coin or a bullet far away needs a tenth of the triangles of one up close.
constexpr Detail kDetails[] = {{32, 16, 0.0f}, {16, 8, 48.0f}, {8, 6, 14.0f}};

// Collects vertices and triangles. Triangles are oriented from their vertex normals, so each shape
// only says which vertices belong together and never has to get the winding right by hand.
struct Builder {
    Mesh mesh;
    int segments = 32;

    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(glm::normalize(n));
        mesh.uvs.push_back(uv);
        return uint32_t(mesh.positions.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh.positions;
        glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(face, face) < 1e-14f) return; // collapsed at a pole
        glm::vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::dot(face, n) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A grid of (columns+1)×(rows+1) vertices from a function of (u, v) in [0,1]².
    template <class F> void grid(int columns, int rows, F&& at) {
        uint32_t first = uint32_t(mesh.positions.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= columns; ++i) {
                glm::vec2 uv(float(i) / float(columns), float(j) / float(rows));
                auto [p, n] = at(uv.x, uv.y);
                vertex(p, n, uv);
            }
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                uint32_t a = first + uint32_t(j * (columns + 1) + i);
                uint32_t b = a + 1, c = a + uint32_t(columns + 1) + 1, d = a + uint32_t(columns + 1);
                quad(a, b, c, d);
            }
    }
    // A flat disc at height y facing `up` (+1 or -1).
    void disc(float y, float radius, float up) {
        uint32_t centre = vertex({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
        uint32_t first = uint32_t(mesh.positions.size());
        for (int i = 0; i <= segments; ++i) {
            float a = glm::two_pi<float>() * float(i) / float(segments);
            glm::vec2 c(std::cos(a), std::sin(a));
            vertex({radius * c.x, y, radius * c.y}, {0, up, 0}, 0.5f + 0.5f * c);
        }
        for (int i = 0; i < segments; ++i)
            triangle(centre, first + uint32_t(i), first + uint32_t(i) + 1);
    }
    std::shared_ptr<Mesh> finish(const char* name) {
        mesh.name = name;
        mesh.recalculateBounds();
        return std::make_shared<Mesh>(std::move(mesh));
    }
};

glm::vec3 around(float u) {
    float a = glm::two_pi<float>() * u;
    return {std::cos(a), 0.0f, std::sin(a)};
}

std::shared_ptr<Mesh> box() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f), t(0.0f), s(0.0f);
            n[axis] = side;
            t[(axis + 1) % 3] = 1.0f;
            s[(axis + 2) % 3] = 1.0f;
            b.grid(1, 1, [&](float u, float v) {
                return std::pair{0.5f * n + (u - 0.5f) * t + (v - 0.5f) * s, n};
            });
        }
    return b.finish("Box");
}

std::shared_ptr<Mesh> sphere(Detail d) {
    Builder b;
    b.segments = d.segments;
    b.grid(d.segments, d.rings, [](float u, float v) {
        float polar = glm::pi<float>() * v;
        glm::vec3 n = std::sin(polar) * around(u) + glm::vec3(0, -std::cos(polar), 0);
        return std::pair{0.5f * n, n};
    });
    return b.finish("Sphere");
}

std::shared_ptr<Mesh> capsule(Detail d) {
    Builder b;
    b.segments = d.segments;
    // Two hemispheres of radius 0.5 whose centres sit at ±0.5, joined by the straight middle.
    const int half = d.rings / 2;
    b.grid(d.segments, 2 * half + 1, [half](float u, float v) {
        int row = int(std::lround(v * float(2 * half + 1)));
        int hemi = row <= half ? row : row - 1; // the middle row repeats the equator one unit higher
        float polar = glm::pi<float>() * float(hemi) / float(2 * half);
        glm::vec3 n = std::sin(polar) * around(u) + glm::vec3(0, -std::cos(polar), 0);
        float centre = row <= half ? -0.5f : 0.5f;
        return std::pair{0.5f * n + glm::vec3(0, centre, 0), n};
    });
    return b.finish("Capsule");
}

std::shared_ptr<Mesh> cylinder(Detail d) {
    Builder b;
    b.segments = d.segments;
    b.grid(d.segments, 1, [](float u, float v) {
        glm::vec3 n = around(u);
        return std::pair{0.5f * n + glm::vec3(0, v - 0.5f, 0), n};
    });
    b.disc(0.5f, 0.5f, 1.0f);
    b.disc(-0.5f, 0.5f, -1.0f);
    return b.finish("Cylinder");
}

std::shared_ptr<Mesh> cone(Detail d) {
    Builder b;
    b.segments = d.segments;
    // The slant normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised in (radial, y).
    const glm::vec2 slant = glm::normalize(glm::vec2(1.0f, 0.5f));
    b.grid(d.segments, 1, [&](float u, float v) {
        glm::vec3 r = around(u);
        glm::vec3 n = slant.x * r + glm::vec3(0, slant.y, 0);
        // The apex keeps a tiny radius so its triangles stay oriented and get the right normals.
        float radius = 0.5f * (1.0f - v) + 1e-4f * v;
        return std::pair{radius * r + glm::vec3(0, v - 0.5f, 0), n};
    });
    b.disc(-0.5f, 0.5f, -1.0f);
    return b.finish("Cone");
}

std::shared_ptr<Mesh> torus(Detail d) {
    Builder b;
    b.segments = d.segments;
    constexpr float major = 0.5f, minor = 0.1f;
    b.grid(d.segments, d.rings, [](float u, float v) {
        glm::vec3 r = around(u);
        float a = glm::two_pi<float>() * v;
        glm::vec3 n = std::cos(a) * r + glm::vec3(0, std::sin(a), 0);
        return std::pair{major * r + minor * n, n};
    });
    return b.finish("Torus");
}

std::shared_ptr<Mesh> plane() {
    Builder b;
    b.grid(1, 1, [](float u, float v) {
        return std::pair{glm::vec3(u - 0.5f, 0, v - 0.5f), glm::vec3(0, 1, 0)};
    });
    return b.finish("Plane");
}

// The finest cut of a round shape, with the coarser ones as its details. `roundDiameter` is the
// size of the round part in the unit shape: the renderer measures the bounding sphere, so the limits
// are scaled by how much larger that is.
template <class Make> std::shared_ptr<const Mesh> withDetails(Make make, float roundDiameter) {
    std::shared_ptr<Mesh> finest = make(kDetails[0]);
    float sphereOverRound = glm::length(finest->bounds.size()) / roundDiameter;
    for (size_t i = 1; i < std::size(kDetails); ++i) {
        std::shared_ptr<Mesh> coarse = make(kDetails[i]);
        coarse->name = finest->name + " (" + std::to_string(kDetails[i].segments) + ")";
        coarse->bounds = finest->bounds; // culling and framing must not change with the cut
        finest->details.push_back({kDetails[i].maxRoundPixels * sphereOverRound, std::move(coarse)});
    }
    return finest;
}

} // namespace

const char* primitiveName(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Box:
        return "Box";
    case PrimitiveShape::Sphere:
        return "Sphere";
    case PrimitiveShape::Capsule:
        return "Capsule";
    case PrimitiveShape::Cylinder:
        return "Cylinder";
    case PrimitiveShape::Cone:
        return "Cone";
    case PrimitiveShape::Torus:
        return "Torus";
    case PrimitiveShape::Plane:
        return "Plane";
    }
    return "Unknown";
}

std::shared_ptr<const Mesh> primitiveMesh(PrimitiveShape shape) {
    static std::mutex mutex;
    static std::array<std::shared_ptr<const Mesh>, 7> cache;
    size_t i = size_t(shape);
    if (i >= cache.size()) return nullptr;
    std::lock_guard lock(mutex);
    if (!cache[i]) {
        switch (shape) {
        case PrimitiveShape::Box:
            cache[i] = box();
            break;
        case PrimitiveShape::Sphere:
            cache[i] = withDetails(sphere, 1.0f);
            break;
        case PrimitiveShape::Capsule:
            cache[i] = withDetails(capsule, 1.0f);
            break;
        case PrimitiveShape::Cylinder:
            cache[i] = withDetails(cylinder, 1.0f);
            break;
        case PrimitiveShape::Cone:
            cache[i] = withDetails(cone, 1.0f);
            break;
        case PrimitiveShape::Torus:
            cache[i] = withDetails(torus, 1.2f);
            break;
        case PrimitiveShape::Plane:
            cache[i] = plane();
            break;
        }
    }
    return cache[i];
}

} // namespace engine

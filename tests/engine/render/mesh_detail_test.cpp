// Coarser cuts of round primitives stand in for them when they are small on screen: the choice must
// pick the coarsest cut that is still fine enough, and every cut must look like the same shape
// (same box, faces outwards) or objects would jump and flicker as they cross a limit.
#include "engine/render/primitives.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::Mesh;
using engine::PrimitiveShape;

std::shared_ptr<Mesh> withTriangles(int n) {
    auto m = std::make_shared<Mesh>("cut");
    m->indices.assign(size_t(n) * 3, 0);
    return m;
}

TEST(MeshDetail, ChoosesTheCoarsestCutWithinItsLimit) {
    Mesh fine("fine");
    fine.indices.assign(300, 0); // 100 triangles
    auto medium = withTriangles(40), coarse = withTriangles(10);
    fine.details = {{48.0f, medium}, {14.0f, coarse}};
    struct Case {
        float pixels;
        const Mesh* want;
    } cases[] = {{1e9f, &fine},         {48.1f, &fine},       {48.0f, medium.get()}, {20.0f, medium.get()},
                 {14.0f, coarse.get()}, {0.5f, coarse.get()}, {0.0f, coarse.get()}};
    for (const Case& c : cases)
        EXPECT_EQ(&fine.detailFor(c.pixels), c.want) << c.pixels << " pixels";
}

TEST(MeshDetail, IgnoresMissingCutsAndOnesThatAreNotCoarser) {
    Mesh fine("fine");
    fine.indices.assign(30, 0); // 10 triangles
    fine.details = {{50.0f, nullptr}, {20.0f, withTriangles(10)}, {10.0f, withTriangles(40)}};
    EXPECT_EQ(&fine.detailFor(5.0f), &fine);
    Mesh plain("plain");
    EXPECT_EQ(&plain.detailFor(1.0f), &plain);
}

TEST(MeshDetail, RoundPrimitivesGetFewerTrianglesWhenSmallAndKeepTheirShape) {
    for (PrimitiveShape shape : {PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder,
                                 PrimitiveShape::Cone, PrimitiveShape::Torus}) {
        SCOPED_TRACE(engine::primitiveName(shape));
        auto mesh = engine::primitiveMesh(shape);
        ASSERT_GE(mesh->details.size(), 2u);
        const Mesh& tiny = mesh->detailFor(2.0f);
        EXPECT_LE(tiny.triangleCount() * 4, mesh->triangleCount()) << "a dot needs a handful of triangles";
        EXPECT_EQ(&mesh->detailFor(2000.0f), mesh.get()) << "up close the full cut";
        size_t previous = mesh->triangleCount();
        float previousLimit = 1e30f;
        for (const engine::MeshDetail& d : mesh->details) {
            ASSERT_TRUE(d.mesh);
            EXPECT_LT(d.mesh->triangleCount(), previous);
            EXPECT_LT(d.maxPixels, previousLimit);
            previous = d.mesh->triangleCount();
            previousLimit = d.maxPixels;
            ASSERT_EQ(d.mesh->normals.size(), d.mesh->positions.size());
            ASSERT_EQ(d.mesh->uvs.size(), d.mesh->positions.size());
            for (int a = 0; a < 3; ++a) {
                EXPECT_FLOAT_EQ(d.mesh->bounds.min[a], mesh->bounds.min[a]);
                EXPECT_FLOAT_EQ(d.mesh->bounds.max[a], mesh->bounds.max[a]);
            }
            // Every vertex of the cut lies inside the full shape's box, and its faces agree with
            // their normals (so culling and lighting treat it like the full cut).
            int disagreeing = 0;
            for (const glm::vec3& p : d.mesh->positions)
                for (int a = 0; a < 3; ++a) {
                    ASSERT_GE(p[a], mesh->bounds.min[a] - 1e-4f);
                    ASSERT_LE(p[a], mesh->bounds.max[a] + 1e-4f);
                }
            for (size_t i = 0; i + 2 < d.mesh->indices.size(); i += 3) {
                const auto& P = d.mesh->positions;
                const auto& N = d.mesh->normals;
                uint32_t a = d.mesh->indices[i], b = d.mesh->indices[i + 1], c = d.mesh->indices[i + 2];
                glm::vec3 face = glm::cross(P[b] - P[a], P[c] - P[a]);
                if (glm::dot(face, N[a] + N[b] + N[c]) <= 0) ++disagreeing;
            }
            EXPECT_EQ(disagreeing, 0);
        }
    }
}

TEST(MeshDetail, BoxesAndPlanesHaveNoCuts) {
    EXPECT_TRUE(engine::primitiveMesh(PrimitiveShape::Box)->details.empty());
    EXPECT_TRUE(engine::primitiveMesh(PrimitiveShape::Plane)->details.empty());
}

} // namespace

// The unit primitives every model is built from: their sizes are an interface (content scales them
// into weapons, props and the dummy), and their faces must point outwards with normals that agree,
// or back-face culling eats them and lighting turns them black.
#include "engine/render/primitives.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Mesh;
using engine::PrimitiveShape;

struct ShapeCase {
    PrimitiveShape shape;
    glm::vec3 min, max;
};

const ShapeCase kShapes[] = {
    {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveShape::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveShape::Torus, {-0.6f, -0.1f, -0.6f}, {0.6f, 0.1f, 0.6f}},
    {PrimitiveShape::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
};

// The direction "outwards" from a surface point, per shape: from the centre for the convex ones,
// from the ring's core circle for the torus, up for the plane.
glm::vec3 outwards(PrimitiveShape shape, glm::vec3 p) {
    switch (shape) {
    case PrimitiveShape::Torus: {
        glm::vec3 ring = glm::length(glm::vec2(p.x, p.z)) > 1e-6f
                             ? 0.5f * glm::normalize(glm::vec3(p.x, 0, p.z))
                             : glm::vec3(0);
        return p - ring;
    }
    case PrimitiveShape::Plane:
        return {0, 1, 0};
    case PrimitiveShape::Capsule:
        return p - glm::vec3(0, glm::clamp(p.y, -0.5f, 0.5f), 0);
    default:
        return p;
    }
}

TEST(Primitives, SizesMatchTheUnitShapesContentScales) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(engine::primitiveName(c.shape));
        auto mesh = engine::primitiveMesh(c.shape);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->name, engine::primitiveName(c.shape));
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(mesh->bounds.min[a], c.min[a], 1e-3f) << "axis " << a;
            EXPECT_NEAR(mesh->bounds.max[a], c.max[a], 1e-3f) << "axis " << a;
        }
    }
}

TEST(Primitives, TrianglesFaceOutwardsWithUnitNormalsThatAgree) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(engine::primitiveName(c.shape));
        auto mesh = engine::primitiveMesh(c.shape);
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
        ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        ASSERT_GT(mesh->triangleCount(), 0u);
        for (const glm::vec3& n : mesh->normals)
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        int inward = 0, disagreeing = 0;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
            ASSERT_LT(std::max({a, b, d}), mesh->positions.size());
            glm::vec3 pa = mesh->positions[a], pb = mesh->positions[b], pd = mesh->positions[d];
            glm::vec3 face = glm::cross(pb - pa, pd - pa); // counter-clockwise front
            glm::vec3 centroid = (pa + pb + pd) / 3.0f;
            if (glm::dot(face, outwards(c.shape, centroid)) <= 0) ++inward;
            if (glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[d]) <= 0) ++disagreeing;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(disagreeing, 0);
    }
}

TEST(Primitives, AreBuiltOnceAndShared) {
    EXPECT_EQ(engine::primitiveMesh(PrimitiveShape::Sphere), engine::primitiveMesh(PrimitiveShape::Sphere));
    EXPECT_NE(engine::primitiveMesh(PrimitiveShape::Sphere), engine::primitiveMesh(PrimitiveShape::Capsule));
    EXPECT_EQ(engine::primitiveMesh(PrimitiveShape(99)), nullptr);
}

TEST(Mesh, NormalsAndBoundsFromTriangles) {
    Mesh m("wedge");
    m.positions = {{0, 0, 0}, {2, 0, 0}, {0, 0, -3}, {0, 5, 0}};
    m.indices = {0, 1, 2, 7, 7, 7}; // the second triangle is broken and skipped
    m.recalculateNormals();
    m.recalculateBounds();
    EXPECT_NEAR(glm::distance(m.normals[0], glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(m.normals[3], glm::vec3(0, 1, 0)), 0.0f, 1e-6f)
        << "unused vertices get a unit normal";
    EXPECT_EQ(m.bounds.min, glm::vec3(0, 0, -3));
    EXPECT_EQ(m.bounds.max, glm::vec3(2, 5, 0));
    Mesh empty;
    empty.recalculateBounds();
    EXPECT_EQ(empty.bounds.size(), glm::vec3(0));
}

} // namespace

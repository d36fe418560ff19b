#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

struct Shape {
    const char* label;
    PrimitiveType type;
    Vec3 min, max;
};

const Shape kShapes[] = {
    {"box", PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cylinder", PrimitiveType::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"sphere", PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"capsule", PrimitiveType::Capsule, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"plane", PrimitiveType::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    {"cone", PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"wedge", PrimitiveType::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
};

// Every shape at every level: unit bounds, valid indices, unit normals, and triangles wound
// so their face normal agrees with the vertex normals (what back-face culling relies on).
TEST(PrimitiveMesh, UnitBoundsValidIndicesAndConsistentWinding) {
    for (const Shape& s : kShapes) {
        for (int lod = 0; lod < PrimitiveMesh::kLodCount; ++lod) {
            SCOPED_TRACE(std::string(s.label) + " lod " + std::to_string(lod));
            MeshData m = PrimitiveMesh::build(s.type, lod);
            ASSERT_FALSE(m.vertices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            ASSERT_GT(m.triangleCount(), 0u);
            for (int axis = 0; axis < 3; ++axis) {
                // Round shapes touch ±0.5 only where a ring vertex lands on the axis.
                EXPECT_NEAR(m.boundsMin()[axis], s.min[axis], 0.02f) << "axis " << axis;
                EXPECT_NEAR(m.boundsMax()[axis], s.max[axis], 0.02f) << "axis " << axis;
            }
            for (const MeshVertex& v : m.vertices) {
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            }
            for (std::size_t i = 0; i < m.indices.size(); i += 3) {
                ASSERT_LT(m.indices[i], m.vertices.size());
                ASSERT_LT(m.indices[i + 1], m.vertices.size());
                ASSERT_LT(m.indices[i + 2], m.vertices.size());
                const MeshVertex& a = m.vertices[m.indices[i]];
                const MeshVertex& b = m.vertices[m.indices[i + 1]];
                const MeshVertex& c = m.vertices[m.indices[i + 2]];
                Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
                    << "triangle " << i / 3;
            }
        }
    }
}

// Closed shapes point their normals away from the centre: the winding test above would pass
// for a shape turned inside out too.
TEST(PrimitiveMesh, NormalsPointOutwards) {
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                            PrimitiveType::Capsule, PrimitiveType::Cone}) {
        MeshData m = PrimitiveMesh::build(t, 0);
        for (const MeshVertex& v : m.vertices) {
            if (glm::length(v.position) > 1e-3f) {
                EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << static_cast<int>(t);
            }
        }
    }
}

TEST(PrimitiveMesh, CoarserLevelsHaveFewerTriangles) {
    for (PrimitiveType t : {PrimitiveType::Cylinder, PrimitiveType::Sphere, PrimitiveType::Capsule,
                            PrimitiveType::Cone}) {
        ASSERT_TRUE(PrimitiveMesh::hasLods(t));
        std::size_t previous = SIZE_MAX;
        for (int lod = 0; lod < PrimitiveMesh::kLodCount; ++lod) {
            std::size_t n = PrimitiveMesh::build(t, lod).triangleCount();
            EXPECT_LT(n, previous) << static_cast<int>(t) << " lod " << lod;
            previous = n;
        }
    }
    EXPECT_EQ(PrimitiveMesh::lodForScreenRadius(200), 0);
    EXPECT_EQ(PrimitiveMesh::lodForScreenRadius(30), 1);
    EXPECT_EQ(PrimitiveMesh::lodForScreenRadius(3), 2);
}

// A capsule of height 3 and diameter 1 scaled from the unit mesh keeps round caps: the cap's
// points stay at the radius from the cap centre once scaled.
TEST(PrimitiveMesh, CapsuleCapsStayRoundOnceScaled) {
    const float aspect = 3.0f;
    MeshData m = PrimitiveMesh::build(PrimitiveType::Capsule, 0, aspect);
    const Vec3 scale{1, aspect, 1};
    const Vec3 capCentre{0, 1.0f, 0}; // half height 1.5 minus radius 0.5
    for (const MeshVertex& v : m.vertices) {
        Vec3 p = v.position * scale;
        if (p.y > capCentre.y + 1e-4f) {
            EXPECT_NEAR(glm::length(p - capCentre), 0.5f, 1e-3f);
            // The stored normal, brought back through the inverse scale, is the sphere's.
            Vec3 n = glm::normalize(v.normal / scale);
            EXPECT_NEAR(glm::dot(n, glm::normalize(p - capCentre)), 1.0f, 1e-3f);
        }
    }
}

} // namespace
} // namespace jobsite

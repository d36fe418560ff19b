#pragma once
// Generated primitive meshes: unit-sized, centred on the origin, y up, so content sizes them
// with a scale. Outward faces wind counter-clockwise seen from outside in world coordinates.
#include "engine/core/Math.h"
#include "engine/scene/Describe.h"

#include <cstdint>
#include <vector>

namespace jobsite {

// Box, Sphere, Capsule: fill [-0.5, 0.5]^3. Cylinder and Cone run along y (cone apex at +y).
// Plane: the square [-0.5, 0.5] in x and z at y = 0, facing +y. Wedge: a ramp whose top
// slopes from full height at -z down to the floor at +z.
enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Plane, Cone, Wedge };
const EnumNames& enumNames(PrimitiveType);

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // triangles

    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    std::size_t triangleCount() const { return indices.size() / 3; }
};

class PrimitiveMesh {
public:
    static constexpr int kLodCount = 3; // 0 = finest

    // The mesh of `type` at a level of detail. For a capsule, `aspect` is height over
    // diameter (≥ 1), so its caps stay round once scaled; other types ignore it.
    static MeshData build(PrimitiveType type, int lod = 0, float aspect = 2.0f);

    // Whether the type has coarser levels worth switching to (round shapes).
    static bool hasLods(PrimitiveType type);
    // The level to draw for an object whose bounding sphere covers `radiusPx` pixels.
    static int lodForScreenRadius(float radiusPx);
};

} // namespace jobsite

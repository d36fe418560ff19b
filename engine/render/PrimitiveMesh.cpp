/*
 * Generates the basic shapes as indexed triangles that fit a box from -0.5 to 0.5, to be scaled to
 * size when drawn. build() picks segment counts from the level of detail and calls one shape
 * function, which appends to a MeshBuilder whose data take() hands over at the end. Round shapes
 * join points made by ring(), while flat faces mostly come from flatQuad(). Shape code may list a
 * triangle's corners in either order, but its normals must point outwards, because triangle()
 * settles the winding from them.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jobsite {
namespace {

constexpr float kTau = 2.0f * math::kPi;

// Appends vertices and triangles; each triangle is wound so that its face normal agrees with
// its vertices' normals, which keeps every shape's winding right without hand-checking.
class MeshBuilder {
public:
    // Normals may come in at any length except zero, which would normalise to NaN.
    uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        mesh_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }

    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = mesh_.vertices;
        Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // This is a squared length, so the limit is a cross product of 1e-7. Exact zero would not
        // do: the sine of a float pi is slightly off, so the bottom pole's points do not quite
        // coincide.
        if (glm::dot(face, face) < 1e-14f) {
            return; // degenerate (a pole)
        }
        Vec3 hint = v[a].normal + v[b].normal + v[c].normal;
        // Pointing against the summed normals means clockwise from outside, and swapping two
        // corners reverses it.
        if (glm::dot(face, hint) < 0) {
            std::swap(b, c);
        }
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // Corners must go round the outline in order. Each half is tested separately, so a quad that
    // touches a pole keeps its one real triangle.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A flat quad centred at `centre`, facing `n`, spanning `u` and `v` (half extents).
    void flatQuad(Vec3 centre, Vec3 n, Vec3 u, Vec3 v) {
        uint32_t a = vertex(centre - u - v, n, {0, 0});
        uint32_t b = vertex(centre + u - v, n, {1, 0});
        uint32_t c = vertex(centre + u + v, n, {1, 1});
        uint32_t d = vertex(centre - u + v, n, {0, 1});
        quad(a, b, c, d);
    }

    // Leaves the builder's mesh moved from, so this is the last call on it.
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

// Angle 0 lies on +x and a quarter turn on +z.
Vec3 ring(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void box(MeshBuilder& b) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        // The y axis is parallel to the top and bottom normals and would give a zero cross
        // product, so those faces use z. For the +x face, v is (0, 1, 0) and u becomes (0, 0, -1).
        Vec3 v = std::abs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        Vec3 u = glm::cross(v, n);
        b.flatQuad(n * 0.5f, n, u * 0.5f, v * 0.5f);
    }
}

void disc(MeshBuilder& b, int segments, float y, float radius, Vec3 n) {
    uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    // Runs to segments inclusive, so the last rim point repeats the first and closes the circle.
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 p = ring(a, radius, y);
        uint32_t idx = b.vertex(p, n, {p.x + 0.5f, p.z + 0.5f});
        if (i > 0) {
            b.triangle(centre, idx - 1, idx);
        }
    }
}

void cylinder(MeshBuilder& b, int segments) {
    uint32_t prevBottom = 0, prevTop = 0;
    // The last column repeats the first position with t = 1. Sharing vertex 0 instead would
    // squeeze the whole texture backwards into the last segment.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float a = kTau * t;
        Vec3 n = ring(a, 1, 0);
        uint32_t bottom = b.vertex(ring(a, 0.5f, -0.5f), n, {t, 0});
        uint32_t top = b.vertex(ring(a, 0.5f, 0.5f), n, {t, 1});
        if (i > 0) {
            b.quad(prevBottom, prevTop, top, bottom);
        }
        prevBottom = bottom;
        prevTop = top;
    }
    // The ends get vertices of their own, as the rim needs one normal facing outwards and another
    // facing up or down to look sharp.
    disc(b, segments, 0.5f, 0.5f, {0, 1, 0});
    disc(b, segments, -0.5f, 0.5f, {0, -1, 0});
}

void cone(MeshBuilder& b, int segments) {
    // Side normal of a cone of radius 0.5 and height 1.
    auto sideNormal = [](float a) { return Vec3{std::cos(a), 0.5f, std::sin(a)}; };
    // Each segment has its own tip vertex with the normal of its middle angle, because a single
    // shared tip could not face all ways. The side runs 0.5 inwards for 1 upwards, and the normal
    // (1, 0.5) is perpendicular to that: -0.5 + 0.5 = 0.
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        float mid = 0.5f * (a0 + a1);
        uint32_t p0 = b.vertex(ring(a0, 0.5f, -0.5f), sideNormal(a0), {a0 / kTau, 0});
        uint32_t p1 = b.vertex(ring(a1, 0.5f, -0.5f), sideNormal(a1), {a1 / kTau, 0});
        uint32_t apex = b.vertex({0, 0.5f, 0}, sideNormal(mid), {mid / kTau, 1});
        b.triangle(p0, apex, p1);
    }
    disc(b, segments, -0.5f, 0.5f, {0, -1, 0});
}

// A sphere-like shape from latitude rings: `profile(phi)` gives the ring's radius and height
// and the unit-space normal's (radial, y) components for polar angle phi in [0, pi].
template <class Profile> void lathe(MeshBuilder& b, int segments, int rings, Profile profile) {
    // Vertex indices of the ring above and the ring being built; swapping them reuses their
    // storage.
    std::vector<uint32_t> prev, cur;
    for (int r = 0; r <= rings; ++r) {
        float phi = math::kPi * static_cast<float>(r) / static_cast<float>(rings);
        // Unpacked by position, so the order has to match RingPoint's members.
        auto [radius, y, nRadial, nY] = profile(phi);
        cur.clear();
        for (int i = 0; i <= segments; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(segments);
            float a = kTau * t;
            Vec3 n{nRadial * std::cos(a), nY, nRadial * std::sin(a)};
            cur.push_back(b.vertex(ring(a, radius, y), n, {t, 1.0f - phi / math::kPi}));
        }
        if (r > 0) {
            for (int i = 0; i < segments; ++i) {
                b.quad(prev[i], prev[i + 1], cur[i + 1], cur[i]);
            }
        }
        std::swap(prev, cur);
    }
}

struct RingPoint {
    float radius, y, nRadial, nY;
};

void sphere(MeshBuilder& b, int segments, int rings) {
    lathe(b, segments, rings, [](float phi) {
        // On a sphere the normal is the position direction, hence the same terms without the 0.5
        // radius.
        return RingPoint{0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)};
    });
}

// Round caps once scaled by (d, aspect * d, d): in unit space each cap is 1 / (2 aspect) tall,
// and normals are stretched by the aspect so the renderer's inverse-scale brings them back.
void capsule(MeshBuilder& b, int segments, int capRings, float aspect) {
    // Below 1 the caps would be taller than half the shape and the straight part would turn
    // negative. Aspect 2 gives capHeight 0.25 and half 0.25; aspect 1 gives half 0, a plain
    // sphere.
    aspect = std::max(aspect, 1.0f);
    float capHeight = 0.5f / aspect;
    float half = 0.5f - capHeight; // half the straight part
    // Rings from the top pole to the bottom one; the band between the two equators is the
    // straight part.
    std::vector<uint32_t> prev, cur;
    // Adds one ring and joins it to the one before; the first ring has no predecessor and only
    // stores its vertices.
    auto addRing = [&](float radius, float y, float nRadial, float nY, float v) {
        cur.clear();
        for (int i = 0; i <= segments; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(segments);
            float a = kTau * t;
            Vec3 n{nRadial * std::cos(a), nY, nRadial * std::sin(a)};
            cur.push_back(b.vertex(ring(a, radius, y), n, {t, v}));
        }
        if (!prev.empty()) {
            for (int i = 0; i < segments; ++i) {
                b.quad(prev[i], prev[i + 1], cur[i + 1], cur[i]);
            }
        }
        std::swap(prev, cur);
    };
    for (int r = 0; r <= capRings; ++r) { // top cap, pole to equator
        float phi = 0.5f * math::kPi * static_cast<float>(r) / static_cast<float>(capRings);
        float y = half + capHeight * std::cos(phi);
        // Texture v follows height, y + 0.5, so it runs on evenly through the caps and the
        // straight part.
        addRing(0.5f * std::sin(phi), y, std::sin(phi), aspect * std::cos(phi), y + 0.5f);
    }
    // Starts with a second equator at -half, and joining it to the top cap's equator makes the
    // straight side. With aspect 1 the two coincide and triangle() drops the band.
    for (int r = 0; r <= capRings; ++r) { // bottom cap, equator to pole
        float phi =
            0.5f * math::kPi * (1.0f + static_cast<float>(r) / static_cast<float>(capRings));
        float y = -half + capHeight * std::cos(phi);
        addRing(0.5f * std::sin(phi), y, std::sin(phi), aspect * std::cos(phi), y + 0.5f);
    }
}

void plane(MeshBuilder& b) {
    // Faces up only; v points to -z, so the texture's top edge lies on that side.
    b.flatQuad({0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
}

void wedge(MeshBuilder& b) {
    b.flatQuad({0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}); // floor
    b.flatQuad({0, 0, -0.5f}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0}); // back wall
    Vec3 slopeN = glm::normalize(Vec3{0, 1, 1});
    // Centre minus v is the low front edge at y -0.5, z 0.5, and centre plus v the high back edge
    // at y 0.5, z -0.5.
    b.flatQuad({0, 0, 0}, slopeN, {0.5f, 0, 0}, {0, 0.5f, -0.5f}); // ramp
    for (float side : {-0.5f, 0.5f}) {
        // Doubling the side gives a unit normal of -1 or 1. Both ends can use the same corner
        // order, as triangle() turns the one that needs it.
        Vec3 n{side * 2, 0, 0};
        uint32_t a = b.vertex({side, -0.5f, -0.5f}, n, {0, 0});
        uint32_t c = b.vertex({side, -0.5f, 0.5f}, n, {1, 0});
        uint32_t d = b.vertex({side, 0.5f, -0.5f}, n, {0, 1});
        b.triangle(a, c, d);
    }
}

} // namespace

const EnumNames& enumNames(PrimitiveType) {
    // These numbers must stay equal to the enumerators' values. The unnamed parameter only selects
    // this overload by type.
    static const EnumNames names{{"Box", 0},   {"Cylinder", 1}, {"Sphere", 2}, {"Capsule", 3},
                                 {"Plane", 4}, {"Cone", 5},     {"Wedge", 6}};
    return names;
}

Vec3 MeshData::boundsMin() const {
    // Starts at the largest float so the first vertex replaces it. Without vertices it stays
    // there, above what boundsMax() returns, so an empty mesh has inverted bounds.
    Vec3 m(std::numeric_limits<float>::max());
    for (const auto& v : vertices) {
        m = glm::min(m, v.position);
    }
    return m;
}

Vec3 MeshData::boundsMax() const {
    Vec3 m(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices) {
        m = glm::max(m, v.position);
    }
    return m;
}

MeshData PrimitiveMesh::build(PrimitiveType type, int lod, float aspect) {
    // The level indexes the tables below, so a value outside them is pulled to the nearest end: -1
    // gives the finest mesh.
    lod = std::clamp(lod, 0, kLodCount - 1);
    static constexpr int kRoundSegments[kLodCount] = {32, 16, 8};
    // Multiples of four, so the coarsest rings still reach the unit bounds on x and z.
    static constexpr int kSphereSegments[kLodCount] = {24, 12, 8};
    // Rings run from pole to pole here, whereas the capsule counts below are for one cap each.
    static constexpr int kSphereRings[kLodCount] = {16, 10, 6};
    static constexpr int kCapRings[kLodCount] = {6, 4, 2};
    MeshBuilder b;
    switch (type) {
    case PrimitiveType::Box:
        box(b);
        break;
    case PrimitiveType::Cylinder:
        cylinder(b, kRoundSegments[lod]);
        break;
    case PrimitiveType::Sphere:
        sphere(b, kSphereSegments[lod], kSphereRings[lod]);
        break;
    case PrimitiveType::Capsule:
        capsule(b, kSphereSegments[lod], kCapRings[lod], aspect);
        break;
    case PrimitiveType::Plane:
        plane(b);
        break;
    case PrimitiveType::Cone:
        cone(b, kRoundSegments[lod]);
        break;
    case PrimitiveType::Wedge:
        wedge(b);
        break;
    }
    return b.take();
}

// Flat-sided shapes come out the same at each level, which lets MeshCache keep a single copy of
// them.
bool PrimitiveMesh::hasLods(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cylinder:
    case PrimitiveType::Sphere:
    case PrimitiveType::Capsule:
    case PrimitiveType::Cone:
        return true;
    default:
        return false;
    }
}

int PrimitiveMesh::lodForScreenRadius(float radiusPx) {
    // Both limits are exclusive: exactly 60 pixels gives level 1 and exactly 16 gives level 2, the
    // coarsest.
    if (radiusPx > 60.0f) {
        return 0;
    }
    return radiusPx > 16.0f ? 1 : 2;
}

} // namespace jobsite

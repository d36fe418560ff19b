#include "engine/render/Renderer.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Frustum.h"
#include "engine/render/ImageFile.h"
#include "engine/render/InstanceData.h"
#include "engine/render/LampReach.h"
#include "engine/render/Light.h"
#include "engine/render/LinePass.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LitShaders.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyPass.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPass.h"
#include "engine/render/Window.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <unordered_set>

namespace jobsite {
namespace {

static_assert(LitVariant::kMaxLamps == Light::kMaxLocalLights);

// Long batches are cut into chunks so the quarter flushes can fall inside them.
constexpr int kChunkInstances = 256;
// The cached sun map covers this far around the camera and is redrawn once the camera has
// gone a third of the way to its edge.
constexpr float kStaticShadowRadius = 150.0f;  // metres
constexpr float kStaticShadowRecentre = 50.0f; // metres
// The per-frame map of moving objects covers this far around a point ahead of the camera.
constexpr float kMovingShadowRadius = 30.0f; // metres
constexpr int kMovingShadowSize = 1024;      // texels, at most
// Its texels stay about this size, so a lone truck is not drawn into a million texels.
constexpr float kMovingTexelMetres = 0.03f;
constexpr int kMovingShadowMinSize = 256;
// An object that moved goes back into the cached map after this many still frames.
constexpr int kFramesToSettle = 90;
// A frame never waits longer than this for the one before it (a driver that lost it).
constexpr GLuint64 kFrameWaitNs = 200'000'000;
// Shadows are drawn with a coarser level of round shapes: nobody sees the difference.
constexpr int kShadowLod = 1;
// A body at rest still jitters in the solver's last digits; less than this is not moving.
constexpr float kMoveTolerance = 1e-3f; // metres
constexpr float kTurnTolerance = 1e-4f; // of each axis's unit length

// Compares two world matrices by column. The first three are the axes, where a turn or a change of
// scale shows; a unit axis may swing by about 0.006 degrees before one of its components passes
// the tolerance. The fourth is the position, which may shift by 1 mm.
bool movedFar(const Mat4& from, const Mat4& to) {
    for (int c = 0; c < 3; ++c) {
        Vec3 d = glm::abs(Vec3(to[c]) - Vec3(from[c]));
        if (std::max({d.x, d.y, d.z}) > kTurnTolerance) {
            return true;
        }
    }
    return glm::length(Vec3(to[3]) - Vec3(from[3])) > kMoveTolerance;
}

struct Batch {
    PrimitiveType type = PrimitiveType::Box;
    int lod = 0;
    float aspect = 2.0f;
    TextureId texture = kWhiteTexture;
    bool transparent = false;
    bool mirrored = false;
    bool lamps = false;    // some of the frame's lamps may reach these instances
    bool highlight = true; // some of them show the sun's highlight
    bool ground = false;   // level slabs (the ground, roads, planes): drawn after the rest
    std::vector<InstanceData> items;
    std::size_t firstInstance = 0; // in the instance buffer
};

uint64_t batchKey(PrimitiveType type, int lod, float aspect, TextureId texture, bool transparent,
                  bool mirrored, bool lamps, bool highlight, bool ground) {
    uint64_t a = static_cast<uint64_t>(aspect * 4.0f) & 0xff;
    return (ground ? 1ull << 63 : 0) | (static_cast<uint64_t>(texture) << 24) | (a << 16) |
           (static_cast<uint64_t>(type) << 8) | (static_cast<uint64_t>(lod) << 4) |
           (highlight ? 8u : 0u) | (lamps ? 4u : 0u) | (transparent ? 2u : 0u) |
           (mirrored ? 1u : 0u);
}

Batch& batchFor(std::unordered_map<uint64_t, Batch>& batches, PrimitiveType type, int lod,
                float aspect, TextureId texture, bool transparent, bool mirrored,
                bool lamps = false, bool highlight = true, bool ground = false) {
    Batch& b = batches[batchKey(type, lod, aspect, texture, transparent, mirrored, lamps, highlight,
                                ground)];
    b.type = type;
    b.lod = lod;
    b.aspect = aspect;
    b.texture = texture;
    b.transparent = transparent;
    b.mirrored = mirrored;
    b.lamps = lamps;
    b.highlight = highlight;
    b.ground = ground;
    return b;
}

// A plane, or a box lying level that is far wider than it is thick: what things stand on.
bool levelSlab(PrimitiveType type, const Mat4& model) {
    if (type == PrimitiveType::Plane) {
        return true;
    }
    if (type != PrimitiveType::Box) {
        return false;
    }
    float thickness = glm::length(Vec3(model[1]));
    float narrow = std::min(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
    return model[1].y > 0.95f * thickness && narrow >= 2.0f && thickness <= 0.1f * narrow;
}

// Whether the casters of the per-frame map are where it was drawn with them: no corner of any
// moved by more than a third of its texels (about 3 cm).
constexpr float kMovingRedrawMetres = 0.01f;

// How far a corner of a primitive (model matrix with its size) went, at most, from a to b.
float cornerShift(const Mat4& a, const Mat4& b) {
    return glm::length(Vec3(b[3]) - Vec3(a[3])) +
           0.5f * (glm::length(Vec3(b[0]) - Vec3(a[0])) + glm::length(Vec3(b[1]) - Vec3(a[1])) +
                   glm::length(Vec3(b[2]) - Vec3(a[2])));
}

bool sameCasters(const std::vector<Mat4>& drawn, const std::vector<Mat4>& now) {
    if (drawn.size() != now.size()) {
        return false;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (cornerShift(drawn[i], now[i]) > kMovingRedrawMetres) {
            return false;
        }
    }
    return true;
}

// The lit variant a batch draws with, before its lamps.
LitVariant plainVariant(const RenderPasses& passes, const Batch& b, int shadowMode,
                        bool softShadows, bool linearBlend) {
    LitVariant v;
    v.shadowMaps = passes.shadowLookups ? shadowMode : 0;
    v.softShadows = softShadows;
    v.textured = b.texture != kWhiteTexture && passes.textures;
    v.encodeSrgb = !(b.transparent && linearBlend);
    v.highlight = b.highlight;
    return v;
}

LitVariant withLamps(LitVariant v, const std::vector<const Light*>& lamps, uint32_t spotMask) {
    v.lampCount = static_cast<int>(lamps.size());
    v.spotMask = spotMask;
    return v;
}

Vec3 meshScale(const MeshRenderer& r) {
    Vec3 s = r.size;
    if (r.mesh == PrimitiveType::Plane) {
        s.y = 1.0f; // a plane has no thickness; keep its normal's scale sane
    }
    return s;
}

float capsuleAspect(const MeshRenderer& r, const Mat4& model) {
    if (r.mesh != PrimitiveType::Capsule) {
        return 2.0f;
    }
    // The wider of the two horizontal axes counts as the diameter, with a floor that avoids
    // dividing by zero for a flattened capsule. Scales of 0.6, 1.8 and 0.6 give 3.0 before
    // rounding. Rounding lets capsules of nearly equal shape share a mesh and a batch.
    float d = std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
    return MeshCache::roundAspect(r.mesh, glm::length(Vec3(model[1])) / std::max(d, 1e-4f));
}

// Where the per-frame map of moving objects is centred.
Vec3 movingFocus(Vec3 cameraPosition, Vec3 cameraForward) {
    return cameraPosition + cameraForward * (kMovingShadowRadius * 0.6f);
}

// Whether a moving caster can throw a shadow into that map: the windmill across town cannot.
bool nearMovingMap(Vec3 focus, Vec3 sunDirection, Vec3 centre, float radius) {
    // A caster far up the sun's ray still throws its shadow into the map, so the part of the
    // offset along the ray is removed before measuring. This needs sunDirection to have unit
    // length. A caster of radius 5 m is kept up to 30 * 1.4143 + 5, about 47.4 m, from the ray
    // through the focus.
    Vec3 d = centre - focus;
    Vec3 across = d - glm::dot(d, sunDirection) * sunDirection; // as the sun sees it
    float reach = kMovingShadowRadius * 1.4143f + radius;       // the map's corners
    return glm::dot(across, across) < reach * reach;
}

// The brightest the sun's highlight can make a material (linear, before the filmic curve),
// with the shader's power and normalisation.
float highlightPeak(const Material& m, Vec3 albedo, Vec3 sunColor) {
    // Zero smoothness gives zero. A non-metal with smoothness 0.1 under a sun of 1 has power 4 and
    // norm 0.048, which times 0.04 is 0.0019, just under kInvisibleHighlight; at smoothness 0.5
    // the result is 0.058 and the highlight is drawn.
    float smoothness = std::clamp(m.smoothness, 0.0f, 1.0f);
    float power = std::exp2(10.0f * smoothness + 1.0f);
    float norm = (power + 8.0f) / 25.0f * smoothness;
    float specular = glm::mix(0.04f, std::max({albedo.x, albedo.y, albedo.z}),
                              std::clamp(m.metallic, 0.0f, 1.0f));
    return norm * specular * std::max({sunColor.x, sunColor.y, sunColor.z});
}

// Below this a highlight moves no pixel by more than rounding (the matte ground).
constexpr float kInvisibleHighlight = 1.0f / 512.0f;

const Material& defaultMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>();
        d->color = {0.72f, 0.72f, 0.70f, 1};
        return d;
    }();
    return *m;
}

} // namespace

struct Renderer::Gpu {
    LitShaders lit;
    ShaderProgram depth;
    int depthViewProj = -1;
    MeshCache meshes;
    TextureCache textures;
    SkyPass sky;
    LinePass lines;
    ParticlePass particles;
    UiPass ui;
    ShadowMap staticMap;
    ShadowMap movingMap;
    FrameTarget target;
    unsigned instanceBuffer = 0;
    unsigned shadowBuffer = 0;
    unsigned fragmentQuery = 0;
    GLsync lastFrame = nullptr; // signalled when the rasteriser has finished the last frame
    GLenum readBuffer = GL_BACK;
    bool srgbWindow = false; // the window's framebuffer can encode (and blend in linear)

    std::unordered_map<uint64_t, Batch> batches;
    std::unordered_set<uint64_t> warmed; // lit variants drawn once in their pass's state
    std::unordered_map<uint64_t, Batch> movingCasters;
    std::unordered_map<uint64_t, Batch> staticCasters;
    std::vector<InstanceData> upload;

    // What the per-frame map was last drawn with.
    std::vector<Mat4> movingDrawn;
    Mat4 movingDrawnViewProj{0.0f};
    bool movingDrawnValid = false;

    // What the cached map was drawn for.
    std::size_t staticCount = 0;
    uint64_t staticHash = 0;
    Vec3 staticSun{0};
    Vec3 staticCentre{0};
    bool staticValid = false;

    ~Gpu() {
        if (instanceBuffer) {
            glDeleteBuffers(1, &instanceBuffer);
            glDeleteBuffers(1, &shadowBuffer);
        }
        if (fragmentQuery) {
            glDeleteQueries(1, &fragmentQuery);
        }
        if (lastFrame) {
            glDeleteSync(lastFrame);
        }
    }
};

struct Renderer::Frame {
    int width = 1;
    int height = 1;
    Camera* camera = nullptr;
    Mat4 viewProj{1.0f};
    Vec3 cameraPosition{0};
    Vec3 cameraForward{0, 0, 1};
    float lodScale = 1; // pixels per unit of radius / distance
    const Light* sun = nullptr;
    Vec3 sunDirection{0, -1, 0};
    Vec3 sunColor{0};
    bool shadows = false;
    bool movingShadows = false;
    int shadowMode = 0;
    bool softShadows = false;
    std::vector<const Light*> lamps; // the local lights lit this frame
    std::vector<Vec4> lampSpheres;   // their reach: centre, range
    uint32_t spotMask = 0;           // bit i: lamps[i] is a spot
    std::size_t staticCount = 0;
    uint64_t staticHash = 0;
    std::vector<Vec4> movingSpheres;
    std::vector<Mat4> movingModels; // of the same casters
    long opaqueTriangles = 0;
};

Renderer::Renderer(Window& window)
    : window_(window)
    , gpu_(std::make_unique<Gpu>()) {}

Renderer::~Renderer() = default;

bool Renderer::init() {
    DriverAllocations driver; // shader compilers keep caches for the process's life
    Gpu& g = *gpu_;
    if (!g.lit.prepare({}) ||
        !g.depth.build(shaders::kDepthVertex, shaders::kDepthFragment, "depth") || !g.sky.init() ||
        !g.lines.init() || !g.particles.init() || !g.ui.init()) {
        return false;
    }
    g.depthViewProj = g.depth.uniform("uViewProj");
    glGenBuffers(1, &g.instanceBuffer);
    glGenBuffers(1, &g.shadowBuffer);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLboolean doubleBuffered = GL_TRUE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    g.readBuffer = doubleBuffered ? GL_BACK : GL_FRONT;
    GLint encoding = GL_LINEAR;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER,
                                          doubleBuffered ? GL_BACK_LEFT : GL_FRONT_LEFT,
                                          GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    while (glGetError() != GL_NO_ERROR) {
    }
    g.srgbWindow = encoding == GL_SRGB;
    // The shaders write encoded bytes; the framebuffer must store them as they come (its own
    // conversion costs llvmpipe more). Only blending turns it on.
    glDisable(GL_FRAMEBUFFER_SRGB);
    // Meshes wind counter-clockwise in our left-handed frame, which the view's mirror turns
    // clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    return true;
}

void Renderer::collect(Frame& f) {
    Gpu& g = *gpu_;
    for (auto& [key, b] : g.batches) {
        b.items.clear();
    }
    for (auto& [key, b] : g.movingCasters) {
        b.items.clear();
    }
    f.movingSpheres.clear();
    f.movingModels.clear();
    Frustum frustum(f.viewProj);
    const Vec3 focus = movingFocus(f.cameraPosition, f.cameraForward);
    const Material& fallback = defaultMaterial();
    const float staticSlack = g.staticMap.texelMetres() / 3.0f;
    for (MeshRenderer* r : MeshRenderer::all()) {
        const Transform& t = r->transform();
        uint64_t version = t.worldVersion();
        Mat4 world = t.drawnMatrix();
        bool moved = false;
        if (!r->seen_) {
            r->seen_ = true;
            r->seenWorldVersion_ = version;
            r->movedFrom_ = world;
        } else if (version != r->seenWorldVersion_) {
            r->seenWorldVersion_ = version;
            // Measured from where it last moved, so a slow mover still adds up to a move.
            moved = movedFar(r->movedFrom_, world);
            if (moved) {
                r->movedFrom_ = world;
            }
        }
        if (moved) {
            r->moving_ = true;
            r->stillFrames_ = 0;
        } else if (r->moving_ && ++r->stillFrames_ > kFramesToSettle) {
            r->moving_ = false;
        }

        Mat4 model = world * glm::scale(Mat4(1.0f), meshScale(*r));
        Vec3 centre(model[3]);
        float radius = 0.5f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) +
                                        glm::dot(Vec3(model[1]), Vec3(model[1])) +
                                        glm::dot(Vec3(model[2]), Vec3(model[2])));
        bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        float aspect = capsuleAspect(*r, model);
        // A mover still within a third of a cached-map texel of where that map has it (a
        // machine settling on its springs) stays in it: redrawing the whole map for a shift
        // nobody can see there cost a frame 4 ms at High. Its moving-map shadow lies on top.
        r->castsStatic_ =
            r->castShadows &&
            (!r->moving_ || (r->inStaticMap_ && cornerShift(r->staticFrom_, model) <= staticSlack));
        if (r->castShadows && f.shadows) {
            if (r->castsStatic_) {
                ++f.staticCount;
                f.staticHash += reinterpret_cast<uintptr_t>(r) * 0x9E3779B97F4A7C15ull;
            }
            if (r->moving_ && f.movingShadows &&
                nearMovingMap(focus, f.sunDirection, centre, radius)) {
                f.movingSpheres.push_back(Vec4(centre, radius));
                f.movingModels.push_back(model);
                batchFor(g.movingCasters, r->mesh, kShadowLod, aspect, kWhiteTexture, false,
                         mirrored)
                    .items.push_back({model, {}, {}, {}});
            }
        }
        if (!frustum.intersectsSphere(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        int lod = 0;
        if (PrimitiveMesh::hasLods(r->mesh)) {
            float distance = std::max(glm::length(centre - f.cameraPosition), 1e-3f);
            lod = PrimitiveMesh::lodForScreenRadius(radius / distance * f.lodScale);
        }
        const Material& m = r->material() ? *r->material() : fallback;
        Vec4 color = colorspace::toLinear(m.color);
        Vec3 emission = m.emissive() ? colorspace::toLinearRgb(m.emissionColor) : Vec3(0);
        bool transparent = m.color.a < 0.999f;
        // Most of a scene lies beyond every lamp's reach: those draw without the lamp code.
        bool lamps = false;
        for (const Vec4& lamp : f.lampSpheres) {
            Vec3 d = Vec3(lamp) - centre;
            float reach = lamp.w + radius;
            lamps = lamps || glm::dot(d, d) < reach * reach;
        }
        stats_.lampInstances += lamps ? 1 : 0;
        bool highlight = highlightPeak(m, Vec3(color), f.sunColor) >= kInvisibleHighlight;
        batchFor(g.batches, r->mesh, lod, aspect, m.textureId(), transparent, mirrored, lamps,
                 highlight, levelSlab(r->mesh, model))
            .items.push_back({model, color, Vec4(emission, std::clamp(m.smoothness, 0.0f, 1.0f)),
                              Vec4(std::clamp(m.metallic, 0.0f, 1.0f),
                                   r->receiveShadows ? 1.0f : 0.0f, m.tiling.x, m.tiling.y)});
        ++stats_.instances;
    }
}

void Renderer::chooseLamps(Frame& f) {
    // The local lights nearest the camera, counting their reach.
    f.lamps.clear();
    for (const Light* l : Light::all()) {
        if (l->type != LightType::Directional && l->intensity > 0 && l->range > 0) {
            f.lamps.push_back(l);
        }
    }
    Vec3 eye = f.cameraPosition;
    auto reach = [eye](const Light* l) {
        return glm::length(l->transform().position() - eye) - l->range;
    };
    if (f.lamps.size() > static_cast<std::size_t>(LitVariant::kMaxLamps)) {
        std::partial_sort(f.lamps.begin(), f.lamps.begin() + LitVariant::kMaxLamps, f.lamps.end(),
                          [&](const Light* a, const Light* b) { return reach(a) < reach(b); });
        f.lamps.resize(LitVariant::kMaxLamps);
    }
    // Lamps wholly outside the view light nothing on screen.
    Frustum frustum(f.viewProj);
    std::erase_if(f.lamps, [&](const Light* l) {
        return !frustum.intersectsSphere(l->transform().position(), l->range);
    });
    // Points ahead of spots: the shader variant then depends on how many of each, not on
    // which lamp came nearer, so fewer variants are ever built.
    std::stable_partition(f.lamps.begin(), f.lamps.end(),
                          [](const Light* l) { return l->type != LightType::Spot; });
    f.lampSpheres.clear();
    f.spotMask = 0;
    for (std::size_t i = 0; i < f.lamps.size(); ++i) {
        const Light& l = *f.lamps[i];
        f.lampSpheres.push_back(Vec4(l.transform().position(), l.range));
        f.spotMask |= l.type == LightType::Spot ? 1u << i : 0u;
    }
}

namespace {

// Uploads every batch's instances into one buffer, remembering where each starts.
template <class Batches>
void uploadBatches(Batches& batches, std::vector<InstanceData>& upload, unsigned buffer) {
    // Items must be in their final order by now, since they are copied as they stand. glBufferData
    // replaces the buffer's whole contents, so the draws that use them have to be issued before
    // the next upload to the same buffer.
    upload.clear();
    for (auto& [key, b] : batches) {
        b.firstInstance = upload.size();
        upload.insert(upload.end(), b.items.begin(), b.items.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.size() * sizeof(InstanceData)),
                 upload.empty() ? nullptr : upload.data(), GL_STREAM_DRAW);
}

// Expects the depth program in use with its matrix set, and `buffer` to hold the upload made from
// these same batches, as it relies on their firstInstance. Mirrored batches flip the front face,
// or culling would drop the wrong side.
void drawDepthBatches(std::unordered_map<uint64_t, Batch>& batches, MeshCache& meshes,
                      unsigned buffer) {
    for (auto& [key, b] : batches) {
        if (b.items.empty()) {
            continue;
        }
        const GpuMesh& mesh = meshes.get(b.type, b.lod, b.aspect);
        MeshCache::bindInstances(mesh, buffer, b.firstInstance * sizeof(InstanceData));
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.items.size()));
    }
    glFrontFace(GL_CW);
}

} // namespace

void Renderer::drawShadows(Frame& f) {
    Gpu& g = *gpu_;
    f.shadowMode = 0;
    if (!f.shadows) {
        g.staticValid = false;
        return;
    }
    Vec3 centre = f.cameraPosition;
    Vec2 offset(centre.x - g.staticCentre.x, centre.z - g.staticCentre.z);
    bool dirty = staticShadowDirty_ || !g.staticValid || f.staticCount != g.staticCount ||
                 f.staticHash != g.staticHash || glm::dot(f.sunDirection, g.staticSun) < 0.99999f ||
                 glm::length(offset) > kStaticShadowRecentre;

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The far side of closed shapes goes into the map, so lit faces never shadow themselves.
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    g.depth.use();

    if (dirty) {
        for (auto& [key, b] : g.staticCasters) {
            b.items.clear();
        }
        std::vector<Vec4> spheres;
        for (MeshRenderer* r : MeshRenderer::all()) {
            r->inStaticMap_ = r->castsStatic_;
            if (!r->castsStatic_) {
                continue;
            }
            Mat4 model =
                r->transform().localToWorldMatrix() * glm::scale(Mat4(1.0f), meshScale(*r));
            r->staticFrom_ = r->transform().drawnMatrix() * glm::scale(Mat4(1.0f), meshScale(*r));
            float radius = 0.5f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) +
                                            glm::dot(Vec3(model[1]), Vec3(model[1])) +
                                            glm::dot(Vec3(model[2]), Vec3(model[2])));
            spheres.push_back(Vec4(Vec3(model[3]), radius));
            bool mirrored = glm::determinant(glm::mat3(model)) < 0;
            batchFor(g.staticCasters, r->mesh, kShadowLod, capsuleAspect(*r, model), kWhiteTexture,
                     false, mirrored)
                .items.push_back({model, {}, {}, {}});
        }
        g.staticValid = g.staticMap.fit(f.sunDirection, spheres, centre, kStaticShadowRadius);
        g.staticMap.begin();
        if (g.staticValid) {
            uploadBatches(g.staticCasters, g.upload, g.shadowBuffer);
            glUniformMatrix4fv(g.depthViewProj, 1, GL_FALSE,
                               glm::value_ptr(g.staticMap.viewProjection()));
            drawDepthBatches(g.staticCasters, g.meshes, g.shadowBuffer);
        }
        g.staticCount = f.staticCount;
        g.staticHash = f.staticHash;
        g.staticSun = f.sunDirection;
        g.staticCentre = centre;
        g.staticValid = true; // an empty map is valid too: it shadows nothing
        staticShadowDirty_ = false;
        ++stats_.staticShadowDraws;
    }
    f.shadowMode = 1;

    if (f.movingShadows && !f.movingSpheres.empty()) {
        if (g.movingMap.size() == 0) {
            g.movingMap.resize(kMovingShadowSize);
        }
        Vec3 focus = movingFocus(f.cameraPosition, f.cameraForward);
        bool fitted = g.movingMap.fit(f.sunDirection, f.movingSpheres, focus, kMovingShadowRadius);
        int size = kMovingShadowMinSize;
        while (fitted && size < kMovingShadowSize &&
               static_cast<float>(size) * kMovingTexelMetres < g.movingMap.extent()) {
            size *= 2;
        }
        if (fitted && size != g.movingMap.size()) {
            g.movingMap.resize(size);
            g.movingMap.fit(f.sunDirection, f.movingSpheres, focus, kMovingShadowRadius);
            g.movingDrawnValid = false; // a new map starts empty
        }
        // A machine that has stopped still counts as moving for a while: its map is kept
        // until something in it moves by a part of a texel or the map itself moves.
        bool unchanged = g.movingDrawnValid &&
                         g.movingMap.viewProjection() == g.movingDrawnViewProj &&
                         sameCasters(g.movingDrawn, f.movingModels);
        if (fitted && !unchanged) {
            g.movingMap.begin();
            uploadBatches(g.movingCasters, g.upload, g.shadowBuffer);
            glUniformMatrix4fv(g.depthViewProj, 1, GL_FALSE,
                               glm::value_ptr(g.movingMap.viewProjection()));
            drawDepthBatches(g.movingCasters, g.meshes, g.shadowBuffer);
            g.movingDrawn = f.movingModels;
            g.movingDrawnViewProj = g.movingMap.viewProjection();
            g.movingDrawnValid = true;
            ++stats_.movingMapDraws;
        }
        if (fitted) {
            f.shadowMode = 2;
            stats_.movingCasters = static_cast<int>(f.movingSpheres.size());
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

void Renderer::warmUp(Frame& f, int quality) {
    Gpu& g = *gpu_;
    // llvmpipe turns a program into machine code at its first draw in each state, ~15 ms each:
    // every variant this frame's batches could need under the preset's shadow modes is drawn
    // once here, into one pixel the clear after it wipes, so a machine starting to move (the
    // moving-object map) never stalls a frame in play.
    int modes[2] = {f.shadowMode, f.shadowMode};
    const QualityPreset& preset = Application::qualityPresets()[static_cast<std::size_t>(quality)];
    if (f.shadows) {
        modes[0] = 1;
        modes[1] = preset.movingShadows && passes_.movingMap ? 2 : 1;
    }
    if (modes[1] == 2 && g.movingMap.size() == 0) {
        g.movingMap.resize(kMovingShadowMinSize);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, g.movingMap.texture());
    }
    const bool linearBlend = g.target.active() || g.srgbWindow;
    bool scissorOn = false;
    for (auto& [key, b] : g.batches) {
        if (b.items.empty()) {
            continue;
        }
        for (int mode : modes) {
            LitVariant plain = plainVariant(passes_, b, mode, f.softShadows, linearBlend);
            LitVariant both[2] = {plain, withLamps(plain, f.lamps, f.spotMask)};
            for (int i = 0; i < (b.lamps ? 2 : 1); ++i) {
                uint64_t state = both[i].key() | (b.transparent ? 1ull << 63 : 0);
                if (!g.warmed.insert(state).second || !g.lit.use(both[i])) {
                    continue;
                }
                if (!scissorOn) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(0, 0, 1, 1);
                    scissorOn = true;
                }
                if (b.transparent) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                    if (linearBlend) {
                        glEnable(GL_FRAMEBUFFER_SRGB);
                    }
                }
                if (both[i].textured) {
                    glActiveTexture(GL_TEXTURE0);
                    glBindTexture(GL_TEXTURE_2D, g.textures.get(b.texture, true));
                }
                const GpuMesh& mesh = g.meshes.get(b.type, b.lod, b.aspect);
                MeshCache::bindInstances(mesh, g.instanceBuffer,
                                         b.firstInstance * sizeof(InstanceData));
                glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, 1);
                glDisable(GL_BLEND);
                glDisable(GL_FRAMEBUFFER_SRGB);
                glDepthMask(GL_TRUE);
            }
        }
    }
    if (scissorOn) {
        glDisable(GL_SCISSOR_TEST);
    }
}

void Renderer::drawBatches(Frame& f, bool transparent, bool linearBlend) {
    Gpu& g = *gpu_;
    long flushEvery = std::max(f.opaqueTriangles / 4, 1L);
    long submitted = 0;
    long nextFlush = flushEvery;
    // The ground last: whatever stands on it is already in the depth buffer, so its hidden
    // pixels are never shaded.
    std::vector<Batch*> order;
    for (auto& [key, b] : g.batches) {
        if (!b.items.empty() && b.transparent == transparent) {
            order.push_back(&b);
        }
    }
    std::stable_partition(order.begin(), order.end(), [](const Batch* b) { return !b->ground; });
    auto draw = [&](const Batch& b, const LitVariant& variant) {
        if (!g.lit.use(variant)) {
            return;
        }
        const GpuMesh& mesh = g.meshes.get(b.type, b.lod, b.aspect);
        if (variant.textured) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g.textures.get(b.texture, true));
        }
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        long triangles = mesh.indexCount / 3;
        for (std::size_t first = 0; first < b.items.size(); first += kChunkInstances) {
            std::size_t count = std::min<std::size_t>(kChunkInstances, b.items.size() - first);
            MeshCache::bindInstances(mesh, g.instanceBuffer,
                                     (b.firstInstance + first) * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            ++stats_.drawCalls;
            submitted += triangles * static_cast<long>(count);
            stats_.triangles += triangles * static_cast<long>(count);
            // Lets llvmpipe's raster threads start on what is queued while we submit more.
            if (!transparent && submitted >= nextFlush) {
                glFlush();
                nextFlush += flushEvery;
            }
        }
    };
    const long screen = static_cast<long>(f.width) * f.height;
    for (const Batch* batch : order) {
        const Batch& b = *batch;
        LitVariant plain =
            plainVariant(passes_, b, f.shadowMode, f.softShadows, transparent && linearBlend);
        if (!b.lamps) {
            draw(b, plain);
            continue;
        }
        LitVariant lit = withLamps(plain, f.lamps, f.spotMask);
        if (b.type == PrimitiveType::Plane) {
            // The ground reaches every lamp, but a lamp lights a small patch of it: only
            // those pixels run the lamp code.
            PixelRect reach;
            for (const InstanceData& d : b.items) {
                for (const Vec4& lamp : f.lampSpheres) {
                    reach =
                        reach.unite(lampRectOnPlane(f.viewProj, f.width, f.height, d.model, lamp));
                }
            }
            if (reach.area() * 10 < screen * 6) {
                glEnable(GL_SCISSOR_TEST);
                if (!reach.empty()) {
                    glScissor(reach.x0, reach.y0, reach.x1 - reach.x0, reach.y1 - reach.y0);
                    draw(b, lit);
                }
                for (const PixelRect& r : outside(reach, f.width, f.height)) {
                    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
                    draw(b, plain);
                }
                glDisable(GL_SCISSOR_TEST);
                continue;
            }
        }
        draw(b, lit);
    }
    glFrontFace(GL_CW);
}

void Renderer::renderFrame() {

    // The driver builds its per-state drawing code lazily, at whichever draw first needs it.
    DriverAllocations driver;
    auto started = std::chrono::steady_clock::now();
    Gpu& g = *gpu_;
    // At most one frame queued ahead of the rasteriser: llvmpipe keeps the memory of every
    // frame it was handed at once (tens of MiB each when the main thread ran ahead), and a
    // frame queued behind another only shows later. The wait comes after the frame's input,
    // physics and UI, which so overlap the last frame's rasterising.
    if (g.lastFrame) {
        glClientWaitSync(g.lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        glDeleteSync(g.lastFrame);
        g.lastFrame = nullptr;
    }
    stats_.drawCalls = stats_.instances = stats_.culled = stats_.movingCasters = 0;
    stats_.lampInstances = 0;
    stats_.opaqueFragments = 0;
    stats_.triangles = 0;

    const auto& presets = Application::qualityPresets();
    const int qualityLevel =
        std::clamp(Application::qualityLevel(), 0, static_cast<int>(presets.size()) - 1);
    const QualityPreset& quality = presets[static_cast<std::size_t>(qualityLevel)];
    int windowW = std::max(window_.widthPx(), 1);
    int windowH = std::max(window_.heightPx(), 1);
    g.target.configure(windowW, windowH, quality.msaaSamples,
                       quality.renderScale * std::clamp(dynamicScale_, 0.25f, 1.0f));

    Frame f;
    f.width = g.target.width();
    f.height = g.target.height();
    f.camera = Camera::main();
    const RenderSettings& look = RenderSettings::current();

    for (const Light* l : Light::all()) {
        if (l->type == LightType::Directional && (!f.sun || l->intensity > f.sun->intensity)) {
            f.sun = l;
        }
    }
    if (f.sun) {
        f.sunDirection = glm::normalize(f.sun->transform().forward());
        f.sunColor = colorspace::toLinearRgb(f.sun->color) * std::max(f.sun->intensity, 0.0f);
    }
    f.shadows = f.sun && f.sun->shadows != LightShadows::None && quality.shadowMapSize > 0;
    if (passes_.staticMapEveryFrame) {
        staticShadowDirty_ = true;
    }
    f.movingShadows = f.shadows && quality.movingShadows;
    // Four taps cost ~2-3 ms on llvmpipe: only where the preset can afford them.
    f.softShadows =
        f.shadows && f.sun->shadows == LightShadows::Soft && quality.shadowMapSize >= 4096;
    int staticSize = f.shadows ? quality.shadowMapSize : 0;
    if (staticSize != g.staticMap.size()) {
        g.staticMap.resize(staticSize);
        g.staticValid = false; // a new map starts empty
    }
    if (!f.movingShadows) {
        g.movingMap.resize(0);
        g.movingDrawnValid = false;
    }
    // Left out for a profile without letting go of the maps, so the frames around it still
    // find the cached one.
    f.movingShadows = f.movingShadows && passes_.movingMap;

    Vec3 horizon = colorspace::toLinearRgb(look.skyHorizonColor);
    Vec3 top = colorspace::toLinearRgb(look.skyTopColor);
    Vec3 ground = colorspace::toLinearRgb(look.groundColor);
    Vec3 fogColor = colorspace::toLinearRgb(look.fogColor);
    float fogSpan = std::max(look.fogEndDistance - look.fogStartDistance, 0.01f);
    Vec3 fog(look.fogStartDistance, 1.0f / fogSpan, look.fog ? 1.0f : 0.0f);

    if (f.camera) {
        const Transform& ct = f.camera->transform();
        f.cameraPosition = ct.position();
        f.cameraForward = ct.forward();
        Mat4 view = f.camera->viewMatrix();
        Mat4 projection =
            f.camera->projectionMatrix(static_cast<float>(f.width) / static_cast<float>(f.height));
        f.viewProj = projection * view;
        float fov = glm::radians(glm::clamp(f.camera->fieldOfView, 1.0f, 179.0f));
        f.lodScale = 0.5f * static_cast<float>(f.height) / std::tan(0.5f * fov);

        chooseLamps(f);
        if (!passes_.lamps) {
            f.lamps.clear();
            f.lampSpheres.clear();
        }
        collect(f);
        for (auto& [key, b] : g.batches) {
            if (!b.transparent && !b.items.empty()) {
                f.opaqueTriangles += static_cast<long>(b.items.size()) *
                                     (g.meshes.get(b.type, b.lod, b.aspect).indexCount / 3);
            }
            // Opaque near to far, so nearer primitives hide the pixels of farther ones;
            // transparent far to near, so they blend in the right order.
            if (b.items.size() > 1) {
                Vec3 eye = f.cameraPosition;
                auto distance2 = [eye](const InstanceData& d) {
                    Vec3 v = Vec3(d.model[3]) - eye;
                    return glm::dot(v, v);
                };
                bool farFirst = b.transparent;
                std::sort(b.items.begin(), b.items.end(), [&](const auto& x, const auto& y) {
                    return farFirst ? distance2(x) > distance2(y) : distance2(x) < distance2(y);
                });
            }
        }
        drawShadows(f);
        uploadBatches(g.batches, g.upload, g.instanceBuffer);

        g.target.bind();
        glViewport(0, 0, f.width, f.height);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        LitFrame lit;
        lit.viewProj = f.viewProj;
        lit.shadowMatrix = g.staticMap.lookupMatrix();
        lit.movingShadowMatrix = g.movingMap.lookupMatrix();
        lit.normalOffset = {1.5f * g.staticMap.texelMetres(), 1.5f * g.movingMap.texelMetres()};
        lit.shadowTexel = {1.0f / static_cast<float>(std::max(g.staticMap.size(), 1)),
                           1.0f / static_cast<float>(std::max(g.movingMap.size(), 1))};
        lit.sunDirection = f.sunDirection;
        lit.sunColor = f.sunColor;
        float ambient = std::max(look.ambientIntensity, 0.0f);
        lit.skyAmbient = (0.4f * top + 0.6f * horizon) * (0.42f * ambient);
        lit.groundAmbient = (0.6f * ground + 0.4f * horizon) * (0.22f * ambient);
        lit.cameraPosition = f.cameraPosition;
        lit.fogColor = fogColor;
        lit.fog = fog;
        lit.lampCount = static_cast<int>(f.lamps.size());
        for (std::size_t i = 0; i < f.lamps.size(); ++i) {
            const Light& l = *f.lamps[i];
            float range = f.lampSpheres[i].w;
            lit.lampPosition[i] = Vec4(Vec3(f.lampSpheres[i]), 1.0f / (range * range));
            // The cone fades in over the inner fifth between its edge and its axis.
            float half = glm::radians(glm::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
            float edge = std::cos(half);
            lit.lampColor[i] = Vec4(colorspace::toLinearRgb(l.color) * l.intensity,
                                    1.0f / std::max(0.2f * (1.0f - edge), 1e-6f));
            lit.lampDirection[i] = Vec4(glm::normalize(l.transform().forward()), edge);
        }
        g.lit.beginFrame(lit);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, g.staticMap.texture());
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, g.movingMap.texture());
        warmUp(f, qualityLevel);

        bool sky = f.camera->clearFlags != CameraClear::SolidColor;
        if (!sky) {
            Color c = f.camera->backgroundColor; // sRGB already, as the shaders write
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (uiList_ && passes_.ui && passes_.uiOccluders) {
            g.ui.drawOccluders(*uiList_, windowW, windowH, f.width, f.height);
        }

        if (passes_.opaque) {
            if (passes_.countFragments) {
                if (!g.fragmentQuery) {
                    glGenQueries(1, &g.fragmentQuery);
                }
                glBeginQuery(GL_SAMPLES_PASSED, g.fragmentQuery);
            }
            drawBatches(f, false, false);
            if (passes_.countFragments) {
                glEndQuery(GL_SAMPLES_PASSED);
                GLuint samples = 0;
                glGetQueryObjectuiv(g.fragmentQuery, GL_QUERY_RESULT, &samples); // waits
                stats_.opaqueFragments = static_cast<long>(samples);
            }
        }
        if (passes_.lines) {
            g.lines.draw(LineRenderer::all(), f.viewProj, f.cameraPosition, {fogColor, fog});
        }
        if (sky && passes_.sky) {
            SkyColors colors{top, horizon, ground, f.sunDirection, f.sunColor};
            g.sky.draw(glm::inverse(f.viewProj), f.cameraPosition, colors);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        if (passes_.particles) {
            const Transform& eye = f.camera->transform();
            g.particles.draw(ParticleEmitter::all(), f.viewProj, f.cameraPosition, f.cameraForward,
                             eye.right(), eye.up(), {fogColor, fog});
        }
        if (passes_.transparent) {
            // Glass over what is behind it mixes in linear colour: the framebuffer decodes,
            // blends and encodes, for the few pixels this pass covers.
            bool linearBlend = g.target.active() || g.srgbWindow;
            if (linearBlend) {
                glEnable(GL_FRAMEBUFFER_SRGB);
            }
            drawBatches(f, true, linearBlend);
            glDisable(GL_FRAMEBUFFER_SRGB);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        g.target.resolve(windowW, windowH);
    } else {
        // No camera: an empty frame, as a blank screen between scenes.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowW, windowH);
        glClearColor(0.02f, 0.02f, 0.03f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindVertexArray(0);

    if (uiList_ && passes_.ui) {
        g.ui.draw(*uiList_, windowW, windowH, g.textures);
    }
    stats_.litVariants = g.lit.compiledCount();
    if (finishFrames_) {
        glFinish();
    } else {
        g.lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush(); // the rasteriser starts now, not at the swap
    }
    lastFrameMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

// Renders a fresh frame and reads it back within the same call, while the buffer still holds it.
// Returns false, after logging, when the file cannot be written.
bool Renderer::screenshot(const std::string& pngPath) {
    renderFrame();
    int w = std::max(window_.widthPx(), 1);
    int h = std::max(window_.heightPx(), 1);
    Image image;
    image.width = w;
    image.height = h;
    image.channels = 4;
    std::vector<uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(gpu_->readBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    {
        DriverAllocations driver;
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    }
    // GL reads bottom row first; PNG stores the top row first.
    image.pixels.resize(rows.size());
    std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::copy_n(&rows[static_cast<std::size_t>(h - 1 - y) * stride], stride,
                    &image.pixels[static_cast<std::size_t>(y) * stride]);
    }
    // Every fourth byte is alpha. Drawing can leave other values there, which would make the saved
    // picture partly see-through.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    if (!ImageFile::writePng(pngPath, image)) {
        logLine("Renderer: cannot write the screenshot " + pngPath);
        return false;
    }
    return true;
}

// Returns the median time in milliseconds and renders at least one frame, even for a count of zero
// or less. Waiting for the GPU is forced on meanwhile, then the earlier setting is put back.
double Renderer::measureFrames(int count) {
    bool finish = finishFrames_;
    finishFrames_ = true;
    std::vector<double> times;
    for (int i = 0; i < std::max(count, 1); ++i) {
        renderFrame();
        times.push_back(lastFrameMs_);
    }
    finishFrames_ = finish;
    // Only the middle value has to be in place, so a full sort is not needed. With 4 frames it is
    // index 2, the upper of the two middle ones. A single slow frame among several does not pull a
    // median up as it would a mean.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}

} // namespace jobsite

#pragma once
// The lit shader of every primitive, compiled once per combination of what a batch needs.
// llvmpipe runs both sides of every branch and a loop until its slowest lane is done, so a
// switch that is off still costs as if on: whatever a batch does not use is compiled out, and
// the local lights are straight code for a fixed count, each a point or a spot. Needs the GL
// context current for every call, including destruction.
#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace jobsite {

struct LitVariant {
    static constexpr int kMaxLamps = 16;

    int shadowMaps = 0;       // 0 none, 1 the cached sun map, 2 that and the moving-object map
    bool softShadows = false; // four taps per map instead of one
    bool textured = false;    // samples the batch's texture; otherwise plain colour
    bool highlight = true;    // the sun's highlight (left out where it could not show)
    // Writes sRGB bytes; off for blended surfaces on an sRGB framebuffer, which blends in
    // linear colour (as light mixes) and encodes after.
    bool encodeSrgb = true;
    int lampCount = 0;     // local lights lit in straight code, 0 .. kMaxLamps
    uint32_t spotMask = 0; // bit i: lamp i is a spot (else a point)

    uint64_t key() const;
};

// The GLSL of one variant (the #defines and the lamp code ahead of the shared body).
std::string litVertexSource(const LitVariant& v);
std::string litFragmentSource(const LitVariant& v);

// What every lit variant draws with during one frame. Colours linear.
struct LitFrame {
    Mat4 viewProj{1.0f};
    Mat4 shadowMatrix{1.0f};
    Mat4 movingShadowMatrix{1.0f};
    Vec2 normalOffset{0}; // metres along the normal for each map's lookup
    Vec2 shadowTexel{0};  // texel size of each map, in map units
    Vec3 sunDirection{0, -1, 0};
    Vec3 sunColor{0};
    Vec3 skyAmbient{0};
    Vec3 groundAmbient{0};
    Vec3 cameraPosition{0};
    Vec3 fogColor{0};
    Vec3 fog{0}; // start, 1 / (end - start), on
    int lampCount = 0;
    Vec4 lampPosition[LitVariant::kMaxLamps]{};  // xyz, 1 / range^2
    Vec4 lampColor[LitVariant::kMaxLamps]{};     // rgb times intensity, 1 / the spot edge
    Vec4 lampDirection[LitVariant::kMaxLamps]{}; // spot axis, cosine of the half angle
};

class LitShaders {
public:
    LitShaders();
    ~LitShaders();
    LitShaders(const LitShaders&) = delete;
    LitShaders& operator=(const LitShaders&) = delete;

    // A new frame's values: each variant takes them at its first use in the frame.
    void beginFrame(const LitFrame& frame);
    // Makes the variant's program current with this frame's values; false when it does not
    // compile (logged once; the batch is then not drawn).
    bool use(const LitVariant& v);
    // Compiles a variant ahead of its first draw, so the first frame that needs it does not
    // stall; false when it does not compile.
    bool prepare(const LitVariant& v);

    int compiledCount() const { return static_cast<int>(programs_.size()); }

private:
    struct Program;
    Program* program(const LitVariant& v);

    std::unordered_map<uint64_t, std::unique_ptr<Program>> programs_;
    LitFrame frame_;
    uint64_t frameNumber_ = 0;
};

} // namespace jobsite

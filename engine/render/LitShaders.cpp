/*
 * Compiles the lit GLSL once per distinct variant key and hands each program the frame's values at
 * most once per frame. defines() turns a variant into preprocessor lines, key() turns it into a
 * map key, and program() finds or builds the entry that use() and prepare() share. beginFrame()
 * stores the values and raises a frame number, which use() compares with the number the program
 * last saw. It must therefore run before the frame's first use().
 */
#include "engine/render/LitShaders.h"

#include "engine/core/Log.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/Shaders.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace jobsite {
namespace {

std::string defines(const LitVariant& v) {
    std::string d;
    d += "#define SHADOW_MAPS " + std::to_string(v.shadowMaps) + "\n";
    d += std::string("#define SOFT_SHADOWS ") + (v.softShadows ? "1" : "0") + "\n";
    d += std::string("#define TEXTURED ") + (v.textured ? "1" : "0") + "\n";
    d += std::string("#define HIGHLIGHT ") + (v.highlight ? "1" : "0") + "\n";
    d += std::string("#define ENCODE_SRGB ") + (v.encodeSrgb ? "1" : "0") + "\n";
    d += "#define LAMP_COUNT " + std::to_string(v.lampCount) + "\n";
    // LAMPS stays undefined without lamps, so the shader can only mention it where LAMP_COUNT is
    // above zero.
    if (v.lampCount > 0) {
        std::string sum;
        for (int i = 0; i < v.lampCount; ++i) {
            // Three lamps with spotMask 2 give "pointLamp(0, n) + spotLamp(1, n) + pointLamp(2,
            // n)", so the lamp kind is settled at compile time and needs no loop or branch.
            sum += (i ? " + " : "") +
                   std::string(v.spotMask >> i & 1u ? "spotLamp(" : "pointLamp(") +
                   std::to_string(i) + ", n)";
        }
        d += "#define LAMPS " + sum + "\n";
    }
    return d;
}

} // namespace

// Packs the variant into separate bit fields: shadow maps in bits 0 and 1, soft shadows 2,
// textured 3, lamp count 4 to 8, spot mask 9 to 24, then encodeSrgb and highlight inverted in 25
// and 26, so a default variant has key 0. One shadow map, textured, two lamps and spotMask 2 give
// 1 + 8 + 32 + 1024 = 1065. A new switch needs a bit of its own, or two different shaders would
// share an entry.
uint64_t LitVariant::key() const {
    uint64_t lamps = static_cast<uint64_t>(std::clamp(lampCount, 0, kMaxLamps));
    // Drops bits for lamps beyond the count; defines() does not read them either, so they must not
    // cause a second compile.
    uint64_t spots = lamps ? (spotMask & ((1ull << lamps) - 1)) : 0;
    return static_cast<uint64_t>(std::clamp(shadowMaps, 0, 2)) | (softShadows ? 4u : 0u) |
           (textured ? 8u : 0u) | lamps << 4 | spots << 9 | (encodeSrgb ? 0ull : 1ull << 25) |
           (highlight ? 0ull : 1ull << 26);
}

std::string litVertexSource(const LitVariant& v) {
    return shaders::source(shaders::kLitVertex, defines(v));
}

std::string litFragmentSource(const LitVariant& v) {
    return shaders::source(shaders::kLitFragment, defines(v));
}

struct LitShaders::Program {
    ShaderProgram shader;
    bool ok = false;
    uint64_t frame = 0; // the frame whose values it holds
    int viewProj, shadowMatrix, movingShadowMatrix, normalOffset, shadowTexel, sunDirection,
        sunColor, skyAmbient, groundAmbient, cameraPosition, lightPosition, lightColor,
        lightDirection, fogColor, fog;
    int lampCount = 0;

    void build(const LitVariant& v) {
        DriverAllocations driver; // shader compilers keep caches for the process's life
        ok = shader.build(litVertexSource(v).c_str(), litFragmentSource(v).c_str(),
                          "lit " + std::to_string(v.key()));
        if (!ok) {
            return;
        }
        const ShaderProgram& p = shader;
        viewProj = p.uniform("uViewProj");
        shadowMatrix = p.uniform("uShadowMatrix");
        movingShadowMatrix = p.uniform("uMovingShadowMatrix");
        normalOffset = p.uniform("uNormalOffset");
        shadowTexel = p.uniform("uShadowTexel");
        sunDirection = p.uniform("uSunDirection");
        sunColor = p.uniform("uSunColor");
        skyAmbient = p.uniform("uSkyAmbient");
        groundAmbient = p.uniform("uGroundAmbient");
        cameraPosition = p.uniform("uCameraPosition");
        lightPosition = p.uniform("uLightPosition");
        lightColor = p.uniform("uLightColor");
        lightDirection = p.uniform("uLightDirection");
        fogColor = p.uniform("uFogColor");
        fog = p.uniform("uFog");
        lampCount = v.lampCount;
        // glUniform1i writes to the current program, hence use() first. The texture units never
        // change, so they are set once here and not in apply().
        p.use();
        glUniform1i(p.uniform("uAlbedo"), 0);
        glUniform1i(p.uniform("uShadowMap"), 1);
        glUniform1i(p.uniform("uMovingShadowMap"), 2);
    }

    // Needs this program to be current. Values are set whether or not the variant reads them,
    // since GL ignores the location -1 it reports for uniforms that were compiled out.
    void apply(const LitFrame& f) const {
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
        glUniformMatrix4fv(shadowMatrix, 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
        glUniformMatrix4fv(movingShadowMatrix, 1, GL_FALSE, glm::value_ptr(f.movingShadowMatrix));
        glUniform2fv(normalOffset, 1, glm::value_ptr(f.normalOffset));
        glUniform2fv(shadowTexel, 1, glm::value_ptr(f.shadowTexel));
        glUniform3fv(sunDirection, 1, glm::value_ptr(f.sunDirection));
        glUniform3fv(sunColor, 1, glm::value_ptr(f.sunColor));
        glUniform3fv(skyAmbient, 1, glm::value_ptr(f.skyAmbient));
        glUniform3fv(groundAmbient, 1, glm::value_ptr(f.groundAmbient));
        glUniform3fv(cameraPosition, 1, glm::value_ptr(f.cameraPosition));
        glUniform3fv(fogColor, 1, glm::value_ptr(f.fogColor));
        glUniform3fv(fog, 1, glm::value_ptr(f.fog));
        // The variant was chosen for this frame's lamps, so their counts agree.
        GLsizei n = std::min(lampCount, f.lampCount);
        if (n > 0) {
            glUniform4fv(lightPosition, n, glm::value_ptr(f.lampPosition[0]));
            glUniform4fv(lightColor, n, glm::value_ptr(f.lampColor[0]));
            glUniform4fv(lightDirection, n, glm::value_ptr(f.lampDirection[0]));
        }
    }
};

// Defined here because destroying the map's unique_ptrs needs the complete Program type, which the
// header only declares.
LitShaders::LitShaders() = default;
LitShaders::~LitShaders() = default;

void LitShaders::beginFrame(const LitFrame& frame) {
    frame_ = frame;
    // Makes every program's values stale at once without touching any of them.
    ++frameNumber_;
}

LitShaders::Program* LitShaders::program(const LitVariant& v) {
    // A failed build stays in the map with ok false, so a variant that does not compile is not
    // tried again at each draw.
    auto& slot = programs_[v.key()];
    if (!slot) {
        slot = std::make_unique<Program>();
        slot->build(v);
    }
    return slot.get();
}

bool LitShaders::prepare(const LitVariant& v) {
    return program(v)->ok;
}

bool LitShaders::use(const LitVariant& v) {
    Program* p = program(v);
    if (!p->ok) {
        return false;
    }
    p->shader.use();
    // A program built during frame 5 still holds 0, so it gets its values at once; later uses in
    // frame 5 skip the uploads.
    if (p->frame != frameNumber_) {
        p->apply(frame_);
        p->frame = frameNumber_;
    }
    return true;
}

} // namespace jobsite

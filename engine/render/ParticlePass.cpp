/*
 * Turns the particles of the given emitters into one blended, indexed draw. draw hands the
 * emitters to collect, which culls, fades and sorts them into sprites, then expands each sprite
 * into four vertices and six indices for upload. The fragment shader rounds each quad off and
 * mixes in the fog. init has to succeed first, since it builds the program and sets the attribute
 * layout that Vertex and the shader's locations share.
 */
#include "engine/render/ParticlePass.h"

#include "engine/render/ColorSpace.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Shaders.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace jobsite {
namespace {

// The fragment shader discards below the same number, written there as a literal, so change both
// together.
constexpr float kLeastAlpha = 0.004f; // below this a sprite is not drawn

// uFog holds the start distance, one over the span, and the strength. With a start of 40 and an
// end of 450, a corner at 245 gives f = 0.5 and eases to 0.5 * 1.5 = 0.75.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
    float d = length(uCameraPosition - aPosition);
    float f = clamp((d - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    vFog = f * (2.0 - f);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A soft round puff: full in the middle, nothing at the rim.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = (1.0 - smoothstep(0.1, 1.0, r)) * vColor.a;
    if (a < 0.004) {
        discard;
    }
    fragColor = vec4(encodeSrgb(mix(vColor.rgb, uFogColor, vFog)), a);
}
)";

} // namespace

bool ParticlePass::init() {
    if (!program_.build(shaders::source(kParticleVertex).c_str(),
                        shaders::source(kParticleFragment).c_str(), "particle")) {
        return false;
    }
    // The attribute pointers below capture the array buffer bound at that moment, so create() has
    // to leave it and the vertex array bound.
    mesh_.create();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void ParticlePass::collect(const std::vector<ParticleEmitter*>& emitters, Vec3 cameraPosition,
                           Vec3 cameraForward, std::vector<Sprite>& out) {
    out.clear();
    for (const ParticleEmitter* e : emitters) {
        for (const ParticleEmitter::Particle& p : e->particles()) {
            const float size = e->sizeOf(p);
            const Vec3 toParticle = p.position - cameraPosition;
            const float depth = glm::dot(toParticle, cameraForward);
            // Half the size is the sprite's reach: at size 2, depth -0.9 is kept and -1 is
            // dropped.
            if (depth + size * 0.5f <= 0) {
                continue; // wholly behind the camera
            }
            // Gone by the time its near edge reaches the camera, so it never fills the view.
            const float gap = glm::length(toParticle) - size * 0.5f;
            // With nearFade 2, size 1 and a distance of 1.5, the gap is 1 and alpha halves. A
            // nearFade of zero or less turns the fade off and avoids the division.
            const float near = e->nearFade > 0 ? std::clamp(gap / e->nearFade, 0.0f, 1.0f) : 1;
            Color c = e->colorOf(p);
            c.a *= near;
            if (c.a < kLeastAlpha) {
                continue;
            }
            Vec4 linear = colorspace::toLinear(c);
            // Opacity is no colour, so the faded alpha goes in unconverted.
            linear.w = c.a;
            out.push_back({p.position, size, linear, depth});
        }
    }
    // Sorting after the loops orders particles across emitters too, as blending needs; the order
    // of equal depths is unspecified.
    std::sort(out.begin(), out.end(),
              [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
}

void ParticlePass::draw(const std::vector<ParticleEmitter*>& emitters, const Mat4& viewProjection,
                        Vec3 cameraPosition, Vec3 cameraForward, Vec3 cameraRight, Vec3 cameraUp,
                        const LineFog& fog) {
    if (!mesh_.ready() || emitters.empty()) {
        return;
    }
    collect(emitters, cameraPosition, cameraForward, sprites_);
    if (sprites_.empty()) {
        return;
    }
    vertices_.clear();
    indices_.clear();
    for (const Sprite& s : sprites_) {
        const Vec3 r = cameraRight * (s.size * 0.5f);
        const Vec3 u = cameraUp * (s.size * 0.5f);
        // Taken before the four pushes, so the third sprite has base 8 and indices 8, 9, 10 and 8,
        // 10, 11.
        const auto base = static_cast<uint32_t>(vertices_.size());
        vertices_.push_back({s.position - r - u, {-1, -1}, s.color});
        vertices_.push_back({s.position + r - u, {1, -1}, s.color});
        vertices_.push_back({s.position + r + u, {1, 1}, s.color});
        vertices_.push_back({s.position - r + u, {-1, 1}, s.color});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glDisable(GL_CULL_FACE);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program_.uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(program_.uniform("uFog"), 1, glm::value_ptr(fog.params));
    glUniform3fv(program_.uniform("uFogColor"), 1, glm::value_ptr(fog.color));
    mesh_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex), indices_.data(),
                 indices_.size());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Culling is switched on whatever it was before, and the early returns above leave it
    // untouched.
    glEnable(GL_CULL_FACE);
}

} // namespace jobsite

/*
 * Builds a fixed grid over the whole screen once and draws it each frame with the sky's colours.
 * init() compiles the program and then fills the buffers; if compiling fails, no vertex array
 * exists and draw() does nothing. draw() relies on the depth the opaque scene has already written,
 * and sets fixed depth and culling states on its way out instead of restoring the caller's.
 */
#include "engine/render/SkyPass.h"

#include "engine/render/Shaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace jobsite {
namespace {

// Rows are dense near the middle of the screen, where the horizon usually is.
constexpr int kColumns = 16;
constexpr int kRows = 24;

} // namespace

SkyPass::~SkyPass() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

bool SkyPass::init() {
    if (!program_.build(shaders::source(shaders::kSkyVertex).c_str(),
                        shaders::source(shaders::kSkyFragment).c_str(), "sky")) {
        return false;
    }
    std::vector<Vec2> points;
    for (int r = 0; r <= kRows; ++r) {
        float t = static_cast<float>(r) / kRows * 2.0f - 1.0f;
        // The cubic keeps -1, 0 and 1 in place and pulls the rows between towards 0. The first row
        // above the middle has t = 0.083 and lands at y = 0.030, while the last gap before the
        // edge grows to about 0.18.
        float y = t * (0.35f + 0.65f * t * t); // denser rows around y = 0
        for (int c = 0; c <= kColumns; ++c) {
            points.push_back({static_cast<float>(c) / kColumns * 2.0f - 1.0f, y});
        }
    }
    std::vector<uint32_t> indices;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Each row holds kColumns + 1 points, so the point above `a` is 17 further on. Cell
            // (row 1, column 0) has a = 17, b = 18, d = 34, e = 35, and its two triangles share
            // the diagonal from a to e.
            uint32_t a = static_cast<uint32_t>(r * (kColumns + 1) + c);
            uint32_t b = a + 1, d = a + kColumns + 1, e = d + 1;
            indices.insert(indices.end(), {a, b, e, a, e, d});
        }
    }
    indexCount_ = static_cast<int>(indices.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(Vec2)),
                 points.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it must be bound here; draw() then needs to bind
    // nothing else to find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void SkyPass::draw(const Mat4& inverseViewProjection, Vec3 cameraPosition,
                   const SkyColors& colors) {
    if (!vao_) {
        return;
    }
    // Drawn after the opaque scene on the far plane, so covered pixels are never shaded.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth equals the far plane's, so the default GL_LESS would reject the sky
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uInverseViewProj"), 1, GL_FALSE,
                       glm::value_ptr(inverseViewProjection));
    glUniform3fv(program_.uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(program_.uniform("uTop"), 1, glm::value_ptr(colors.top));
    glUniform3fv(program_.uniform("uHorizon"), 1, glm::value_ptr(colors.horizon));
    glUniform3fv(program_.uniform("uGround"), 1, glm::value_ptr(colors.ground));
    glUniform3fv(program_.uniform("uSunDirection"), 1, glm::value_ptr(colors.sunDirection));
    glUniform3fv(program_.uniform("uSunColor"), 1, glm::value_ptr(colors.sunColor));
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Depth clears obey the depth mask as well, so leaving it off would stop a later clear from
    // working.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

} // namespace jobsite

/*
 * Turns polylines into flat strips of triangles that face the camera and draws them all with one
 * indexed call. draw() works out a linear colour for each line and has buildRibbon() append that
 * line's vertices and indices to two shared arrays, which it then uploads. init() has to run
 * first, since it builds the program and the vertex layout that draw() uses.
 */
#include "engine/render/LinePass.h"

#include "engine/render/ColorSpace.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Shaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace jobsite {

bool LinePass::init() {
    if (!program_.build(shaders::source(shaders::kLineVertex).c_str(),
                        shaders::source(shaders::kLineFragment).c_str(), "line")) {
        return false;
    }
    // The attribute pointers below are recorded in whatever vertex array and buffer are bound, so
    // create() has to come before them.
    mesh_.create();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void LinePass::buildRibbon(const std::vector<Vec3>& points, float startWidth, float endWidth,
                           Vec4 color, Vec3 cameraPosition, std::vector<Vertex>& vertices,
                           std::vector<uint32_t>& indices) {
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    // Indices count from the start of the shared array: after a three-point ribbon the next one
    // starts at vertex 6.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 p = points[i];
        // Runs from the previous point to the next, clamped at both ends, so a bend gets the
        // average direction. Its length does not matter, because side is normalised.
        Vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3 toCamera = cameraPosition - p;
        Vec3 side = glm::cross(tangent, toCamera);
        float len = glm::length(side);
        // The cross product vanishes where points coincide or the line runs straight at the
        // camera; a fixed axis avoids dividing by zero.
        side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        vertices.push_back({p - side * half, color});
        vertices.push_back({p + side * half, color});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Neighbouring segments share a pair of vertices: with base 0, segment 1 has a = 2 and
        // gives triangles 2, 3, 5 and 2, 5, 4.
        uint32_t a = base + 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void LinePass::draw(const std::vector<LineRenderer*>& lines, const Mat4& viewProjection,
                    Vec3 cameraPosition, const LineFog& fog) {
    if (!mesh_.ready() || lines.empty()) {
        return;
    }
    vertices_.clear();
    indices_.clear();
    for (const LineRenderer* line : lines) {
        Color c = line->material ? line->material->color : Color{0.02f, 0.02f, 0.02f, 1};
        Vec4 linear = colorspace::toLinear(c);
        if (line->material && line->material->emissive()) {
            // The zero in w keeps emission from changing the line's alpha.
            linear += Vec4(Vec3(colorspace::toLinear(line->material->emissionColor)), 0);
        }
        buildRibbon(line->worldPositions(), line->startWidth * line->widthMultiplier,
                    line->endWidth * line->widthMultiplier, linear, cameraPosition, vertices_,
                    indices_);
    }
    // Lines with fewer than two points add nothing, so the list can be non-empty and still leave
    // nothing to draw.
    if (indices_.empty()) {
        return;
    }
    glDisable(GL_CULL_FACE); // ribbons are seen from both sides
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program_.uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(program_.uniform("uFog"), 1, glm::value_ptr(fog.params));
    glUniform3fv(program_.uniform("uFogColor"), 1, glm::value_ptr(fog.color));
    mesh_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex), indices_.data(),
                 indices_.size());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

} // namespace jobsite

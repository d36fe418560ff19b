/*
 * Draws one 2D list in two separate steps around the 3D. drawOccluders runs first, after the depth
 * clear, and turns opaque quads into depth only; draw runs last and blends the list's commands
 * over the picture. init builds a program and a mesh for each step, and each step does nothing
 * until its own mesh exists. Both change global GL state and put back only part of it, so the
 * passes that follow depend on what is left set.
 */
#include "engine/render/UiPass.h"

#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

namespace jobsite {

bool UiPass::init() {
    if (!program_.build(shaders::kUiVertex, shaders::kUiFragment, "ui")) {
        return false;
    }
    viewportUniform_ = program_.uniform("uViewport");
    alphaUniform_ = program_.uniform("uAlphaTexture");
    program_.use();
    // The sampler keeps this value in the program, so it is set once; draw selects the matching
    // texture unit.
    glUniform1i(program_.uniform("uTexture"), 0);
    mesh_.create();
    constexpr GLsizei stride = sizeof(Vertex2D);
    // Each attribute pointer records the buffer bound at this moment, so these calls must follow
    // create.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    // Unbound so that later buffer or attribute calls cannot alter this vertex array.
    glBindVertexArray(0);

    // If this build fails, mesh_ already exists, so draw can still work while drawOccluders
    // returns early.
    if (!occluderProgram_.build(shaders::kOccluderVertex, shaders::kOccluderFragment,
                                "ui occluder")) {
        return false;
    }
    occluderViewport_ = occluderProgram_.uniform("uViewport");
    occluderMesh_.create();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glBindVertexArray(0);
    return true;
}

void UiPass::drawOccluders(const DrawList2D& list, int windowW, int windowH, int targetW,
                           int targetH) {
    if (!occluderMesh_.ready() || list.occluders.empty() || windowW <= 0 || windowH <= 0) {
        return;
    }
    // Window pixels to target pixels: a 1920 wide window on a 960 wide target gives 0.5, so x 200
    // lands at 100.
    const Vec2 scale(static_cast<float>(targetW) / static_cast<float>(windowW),
                     static_cast<float>(targetH) / static_cast<float>(windowH));
    occluderVertices_.clear();
    occluderIndices_.clear();
    for (const Occluder2D& o : list.occluders) {
        // Only two opposite corners are read, so the quad is treated as an upright rectangle with
        // corner 0 as its minimum and corner 2 as its maximum.
        Vec2 lo = o.corners[0] * scale;
        Vec2 hi = o.corners[2] * scale;
        if (o.clipped) {
            // The clip is an origin plus a size. Cutting the quad itself needs no scissor: x from
            // 0 to 100 with a clip at 60, 80 wide, leaves 60 to 100.
            Vec2 clipLo = Vec2(o.clipRect.x, o.clipRect.y) * scale;
            Vec2 clipHi = Vec2(o.clipRect.x + o.clipRect.z, o.clipRect.y + o.clipRect.w) * scale;
            lo = glm::max(lo, clipLo);
            hi = glm::min(hi, clipHi);
        }
        if (hi.x <= lo.x || hi.y <= lo.y) {
            continue;
        }
        // Indices count from the quad's first vertex, so the second quad uses 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<uint32_t>(occluderVertices_.size());
        occluderVertices_.insert(occluderVertices_.end(), {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            occluderIndices_.push_back(base + i);
        }
    }
    if (occluderIndices_.empty()) {
        return;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // GL writes no depth while the test is disabled, so it is enabled with a function that passes
    // everywhere.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    occluderProgram_.use();
    // The viewport itself is not set here; the caller's must already match the target size.
    glUniform2f(occluderViewport_, static_cast<float>(targetW), static_cast<float>(targetH));
    occluderMesh_.upload(occluderVertices_.data(), occluderVertices_.size() * sizeof(Vec2),
                         occluderIndices_.data(), occluderIndices_.size());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(occluderIndices_.size()), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
    // Left off, the colour mask would also blank later draws and clears. The depth test and depth
    // writes stay on for the 3D.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void UiPass::draw(const DrawList2D& list, int widthPx, int heightPx, TextureCache& textures) {
    if (!mesh_.ready() || list.commands.empty() || list.vertices.empty() || list.indices.empty()) {
        return;
    }
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPx, heightPx);
    program_.use();
    glUniform2f(viewportUniform_, static_cast<float>(widthPx), static_cast<float>(heightPx));
    // The whole list goes up once, and each command below draws a range of its indices.
    mesh_.upload(list.vertices.data(), list.vertices.size() * sizeof(Vertex2D), list.indices.data(),
                 list.indices.size());
    glActiveTexture(GL_TEXTURE0);
    const std::size_t indexTotal = list.indices.size();
    bool scissorOn = false;
    bool blending = true;
    for (const DrawCommand2D& c : list.commands) {
        // Checking firstIndex first keeps the subtraction from wrapping. With 12 indices, a start
        // of 6 and a count of 9 is skipped, since only 6 remain.
        if (c.indexCount == 0 || c.firstIndex >= indexTotal ||
            c.indexCount > indexTotal - c.firstIndex) {
            continue; // a malformed command draws nothing rather than read past the list
        }
        if (c.clipped) {
            // An empty clip hides the whole command, and GL would reject a negative size and keep
            // the previous box.
            if (c.clipRect.z <= 0 || c.clipRect.w <= 0) {
                continue;
            }
            if (!scissorOn) {
                glEnable(GL_SCISSOR_TEST);
                scissorOn = true;
            }
            // The box is in framebuffer pixels from the bottom left. The origin is truncated and
            // the size rounded: x 10.6 and width 20.5 become 10 and 21.
            glScissor(static_cast<GLint>(c.clipRect.x), static_cast<GLint>(c.clipRect.y),
                      static_cast<GLsizei>(c.clipRect.z + 0.5f),
                      static_cast<GLsizei>(c.clipRect.w + 0.5f));
        } else if (scissorOn) {
            glDisable(GL_SCISSOR_TEST);
            scissorOn = false;
        }
        // Solid quads replace what is under them: llvmpipe skips reading it back.
        if (c.opaque != !blending) {
            // Tracks the GL state so that it changes only where a command differs from the last
            // one drawn.
            blending = !c.opaque;
            if (blending) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
        }
        // A cached texture comes back without being bound, so the bind is needed here.
        glBindTexture(GL_TEXTURE_2D, textures.get(c.texture, false));
        glUniform1i(alphaUniform_, c.alphaTexture ? 1 : 0);
        // The offset is in bytes, at four per index: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(c.firstIndex) * 4));
    }
    // The last clipped command may have left the scissor on, which would also limit later draws
    // and clears.
    if (scissorOn) {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    // Depth testing, depth writes and culling stay off, so the next pass must set what it needs.
    glDisable(GL_BLEND);
}

} // namespace jobsite

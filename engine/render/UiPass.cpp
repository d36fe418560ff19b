#include "engine/render/UiPass.h"

#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

namespace jobsite {

UiPass::~UiPass() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

bool UiPass::init() {
    if (!program_.build(shaders::kUiVertex, shaders::kUiFragment, "ui")) {
        return false;
    }
    viewportUniform_ = program_.uniform("uViewport");
    alphaUniform_ = program_.uniform("uAlphaTexture");
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    return true;
}

void UiPass::draw(const DrawList2D& list, int widthPx, int heightPx, TextureCache& textures) {
    if (!vao_ || list.commands.empty() || list.vertices.empty() || list.indices.empty()) {
        return;
    }
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPx, heightPx);
    program_.use();
    glUniform2f(viewportUniform_, static_cast<float>(widthPx), static_cast<float>(heightPx));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * 4),
                 list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    const std::size_t indexTotal = list.indices.size();
    bool scissorOn = false;
    for (const DrawCommand2D& c : list.commands) {
        if (c.indexCount == 0 || c.firstIndex >= indexTotal ||
            c.indexCount > indexTotal - c.firstIndex) {
            continue; // a malformed command draws nothing rather than read past the list
        }
        if (c.clipped) {
            if (c.clipRect.z <= 0 || c.clipRect.w <= 0) {
                continue;
            }
            if (!scissorOn) {
                glEnable(GL_SCISSOR_TEST);
                scissorOn = true;
            }
            glScissor(static_cast<GLint>(c.clipRect.x), static_cast<GLint>(c.clipRect.y),
                      static_cast<GLsizei>(c.clipRect.z + 0.5f),
                      static_cast<GLsizei>(c.clipRect.w + 0.5f));
        } else if (scissorOn) {
            glDisable(GL_SCISSOR_TEST);
            scissorOn = false;
        }
        glBindTexture(GL_TEXTURE_2D, textures.get(c.texture, false));
        glUniform1i(alphaUniform_, c.alphaTexture ? 1 : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(c.firstIndex) * 4));
    }
    if (scissorOn) {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace jobsite

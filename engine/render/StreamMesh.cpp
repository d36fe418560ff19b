/*
 * Holds geometry that is replaced as a whole on each upload. create() comes first, once per
 * object, since it overwrites the names held.
 */
#include "engine/render/StreamMesh.h"

#include <epoxy/gl.h>

namespace jobsite {

StreamMesh::~StreamMesh() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

void StreamMesh::create() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
}

void StreamMesh::upload(const void* vertices, std::size_t vertexBytes, const uint32_t* indices,
                        std::size_t indexCount) {
    glBindVertexArray(vao_);
    // The vertex array remembers the index buffer but not GL_ARRAY_BUFFER, so only the vertex
    // buffer is bound again before filling.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)),
                 indices, GL_STREAM_DRAW);
}

} // namespace jobsite

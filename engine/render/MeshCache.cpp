/*
 * Builds each primitive's vertex array and buffers the first time get() is asked for it and
 * returns the stored one afterwards. The key is made of type, level of detail and rounded aspect,
 * reduced first so that requests for the same shape meet in one entry. Before an instanced draw,
 * bindInstances() points the mesh's per-instance attributes at the caller's buffer.
 */
#include "engine/render/MeshCache.h"

#include "engine/render/InstanceData.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

namespace jobsite {

MeshCache::~MeshCache() {
    // Deleting GL objects needs their context, so the cache must be destroyed while it is still
    // current.
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
}

float MeshCache::roundAspect(PrimitiveType type, float aspect) {
    // Other shapes ignore the aspect, so a constant gives them a single key. It also catches NaN
    // and infinity, which could not be turned into a key.
    if (type != PrimitiveType::Capsule || !std::isfinite(aspect)) {
        return 2.0f;
    }
    // Quarter steps between 1 and 20: 2.3 becomes 9.2, rounds to 9 and gives 2.25.
    return std::round(std::clamp(aspect, 1.0f, 20.0f) * 4.0f) / 4.0f;
}

const GpuMesh& MeshCache::get(PrimitiveType type, int lod, float aspect) {
    aspect = roundAspect(type, aspect);
    if (!PrimitiveMesh::hasLods(type)) {
        lod = 0;
    }
    // The rounded aspect times four is a whole number, so the cast loses nothing.
    auto key = std::make_tuple(static_cast<int>(type), lod, static_cast<int>(aspect * 4.0f));
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        return it->second;
    }
    MeshData data = PrimitiveMesh::build(type, lod, aspect);
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &m.indexBuffer);
    // The index buffer binding is stored in the vertex array, so this must happen while m.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 4),
                 data.indices.data(), GL_STATIC_DRAW);
    // Only enabled here, advancing once per instance; their pointers come from bindInstances(),
    // which must run before the mesh is drawn.
    for (GLuint a = 3; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<int>(data.indices.size());
    // Map entries do not move when others are added, so the returned reference stays valid as the
    // cache grows.
    return meshes_.emplace(key, m).first->second;
}

void MeshCache::bindInstances(const GpuMesh& mesh, unsigned buffer, std::size_t byteOffset) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(InstanceData);
    for (GLuint i = 0; i < 7; ++i) {
        // Each pointer captures the buffer bound above, while attributes 0 to 2 keep the mesh's
        // own. Attribute 5, for example, reads from byteOffset + 32.
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(byteOffset + i * sizeof(Vec4)));
    }
}

} // namespace jobsite

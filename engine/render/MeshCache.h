#pragma once
// Primitive meshes on the GPU, built on first use and kept for the context's life.
#include "engine/render/PrimitiveMesh.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace jobsite {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // `aspect` matters for capsules only (see PrimitiveMesh::build); it is rounded to a few
    // steps so the cache stays small.
    const GpuMesh& get(PrimitiveType type, int lod, float aspect);
    static float roundAspect(PrimitiveType type, float aspect);

    // Points the mesh's instance attributes (3..9) at InstanceData records in `buffer` from
    // `byteOffset` on; binds the mesh's vertex array.
    static void bindInstances(const GpuMesh& mesh, unsigned buffer, std::size_t byteOffset);

private:
    std::map<std::tuple<int, int, int>, GpuMesh> meshes_;
};

} // namespace jobsite

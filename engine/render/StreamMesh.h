#pragma once
// A vertex and index buffer refilled every frame (lines, the UI), with its vertex array. Owns
// the three GL objects; needs the GL context current for its whole life.
#include <cstddef>
#include <cstdint>

namespace jobsite {

class StreamMesh {
public:
    StreamMesh() = default;
    ~StreamMesh();
    StreamMesh(const StreamMesh&) = delete;
    StreamMesh& operator=(const StreamMesh&) = delete;

    // Makes the objects and leaves the vertex array and both buffers bound, so the caller can
    // describe its vertex attributes next.
    void create();
    bool ready() const { return vao_ != 0; }

    // Binds the vertex array and replaces both buffers' contents; the array stays bound.
    void upload(const void* vertices, std::size_t vertexBytes, const uint32_t* indices,
                std::size_t indexCount);

private:
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
};

} // namespace jobsite

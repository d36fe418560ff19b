#pragma once
// The ParticleEmitters' particles as soft camera-facing quads, rebuilt on the CPU each frame
// and drawn far to near in one call, blended, over the opaque scene and the sky. Particles
// close to the camera fade out and are left out, so none fills the screen (and none costs a
// software rasteriser a full-screen blend).
#include "engine/core/Math.h"
#include "engine/render/LinePass.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamMesh.h"

#include <vector>

namespace jobsite {

class ParticleEmitter;

class ParticlePass {
public:
    struct Vertex {
        Vec3 position;
        Vec2 corner; // -1..1 across the quad
        Vec4 color;  // linear, alpha is opacity
    };
    struct Sprite {
        Vec3 position;
        float size;  // metres across
        Vec4 color;  // linear, with the camera fade applied
        float depth; // along the view, metres
    };

    ParticlePass() = default;
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool init();
    // Needs blending on and depth writes off; leaves them as they are.
    void draw(const std::vector<ParticleEmitter*>& emitters, const Mat4& viewProjection,
              Vec3 cameraPosition, Vec3 cameraForward, Vec3 cameraRight, Vec3 cameraUp,
              const LineFog& fog);

    // What would be drawn, far to near: the particles in front of the camera that are not
    // faded out entirely by their nearness to it.
    static void collect(const std::vector<ParticleEmitter*>& emitters, Vec3 cameraPosition,
                        Vec3 cameraForward, std::vector<Sprite>& out);

private:
    ShaderProgram program_;
    StreamMesh mesh_;
    std::vector<Sprite> sprites_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace jobsite

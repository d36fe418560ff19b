/*
 * Owns one depth texture and its framebuffer, and aims an orthographic projection along the sun.
 * resize makes or frees the GL objects, and fit refuses to run while the size is 0. After a
 * successful fit, begin binds and clears the target so casters can be drawn with viewProjection_.
 * lookupMatrix derives from that same matrix, so the depth must be redrawn after a refit or
 * lookups no longer match the map.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace jobsite {

ShadowMap::~ShadowMap() {
    // Frees the GL objects, so the context must still be current; a map that was never sized
    // returns early without touching GL.
    resize(0);
}

void ShadowMap::resize(int size) {
    if (size == size_) {
        return;
    }
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        framebuffer_ = texture_ = 0;
    }
    size_ = size;
    if (size <= 0) {
        size_ = 0;
        return;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Sixteen bits: steps of a few millimetres over the map's depth, finer than the lookup's
    // offsets, in half the memory of 24 (llvmpipe keeps those in 32): 8 MiB less at 2048.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map's edge the border's far depth lights everything, with no test per pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farDepth[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes where the reference depth is at or nearer than the stored one, so the
    // border's 1 passes everything up to the far plane.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off to keep the
    // framebuffer complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Every false return comes before the members are written, so the previous fit stays in place.
bool ShadowMap::fit(Vec3 sunDirection, const std::vector<Vec4>& casters, Vec3 focus, float radius) {
    if (size_ == 0 || glm::dot(sunDirection, sunDirection) < 1e-8f) {
        return false;
    }
    Vec3 forward = glm::normalize(sunDirection);
    // Near vertical the usual up vector is almost parallel to forward and gives no stable sideways
    // axis, so another one is used.
    Quat rotation =
        math::lookRotation(forward, std::abs(forward.y) > 0.99f ? math::kForward : math::kUp);
    // The same mirror as the camera's view: our frame to OpenGL's, looking down -z.
    Mat4 view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::transpose(glm::mat4_cast(rotation));
    Vec3 f = Vec3(view * Vec4(focus, 1));
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const Vec4& s : casters) {
        Vec3 c = Vec3(view * Vec4(Vec3(s), 1));
        float r = s.w;
        // Tests x and y only, so a caster far up the sun still counts. With f.x 0, radius 50 and r
        // 2, a centre at x 51 stays and one at 53 goes.
        if (c.x + r < f.x - radius || c.x - r > f.x + radius || c.y + r < f.y - radius ||
            c.y - r > f.y + radius) {
            continue;
        }
        lo = glm::min(lo, c - Vec3(r));
        hi = glm::max(hi, c + Vec3(r));
        any = true;
    }
    if (!any) {
        return false;
    }
    // The map covers the casters, but never more than the region around the focus.
    lo.x = std::max(lo.x, f.x - radius);
    lo.y = std::max(lo.y, f.y - radius);
    hi.x = std::min(hi.x, f.x + radius);
    hi.y = std::min(hi.y, f.y + radius);
    float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1.0f});
    extent_ = extent;
    texelMetres_ = extent / static_cast<float>(size_);
    Vec2 centre = 0.5f * (Vec2(lo) + Vec2(hi));
    centre = glm::floor(centre / texelMetres_) * texelMetres_;
    // The floor moves the centre by less than one texel, and this extra texel on each side keeps
    // the edges covered.
    float half = 0.5f * extent + texelMetres_;
    // The view looks down -z, so the greatest z is nearest: z from -30 to -10 gives planes at 9
    // and 31, a metre spare at each end.
    Mat4 projection = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                 -hi.z - 1.0f, -lo.z + 1.0f);
    // The padding widened the map: 64 m over 1024 texels goes from 0.0625 to about 0.0626 m each.
    texelMetres_ = 2.0f * half / static_cast<float>(size_);
    viewProjection_ = projection * view;
    return true;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // The clear obeys the depth mask, so depth writes must be on.
    glClear(GL_DEPTH_BUFFER_BIT);
}

Mat4 ShadowMap::lookupMatrix() const {
    // Scales first, then shifts: -1 becomes 0 and 1 becomes 1.
    Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    return bias * viewProjection_;
}

} // namespace jobsite

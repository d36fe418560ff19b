/*
 * Owns the offscreen framebuffer for the 3D scene and copies its colour to the window. Each frame
 * needs configure, then bind and drawing, then resolve; configure rebuilds the GL objects only
 * when a setting changed. A zero framebuffer_ means inactive, and since zero is also the window's
 * framebuffer, bind works unchanged in both modes. All of it, the destructor included, needs a
 * current GL context.
 */
#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

namespace jobsite {

FrameTarget::~FrameTarget() {
    release();
}

void FrameTarget::release() {
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    if (resolveFramebuffer_) {
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteRenderbuffers(1, &resolveColour_);
    }
    // Zeroing the names makes active() false and lets release run again without deleting anything
    // twice.
    framebuffer_ = colour_ = depth_ = resolveFramebuffer_ = resolveColour_ = 0;
}

void FrameTarget::configure(int windowW, int windowH, int samples, float renderScale) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamping comes before the comparison below because the clamped values are what gets stored;
    // comparing the raw request would rebuild the target on every call whenever it exceeds the
    // driver's limit.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    renderScale = std::clamp(renderScale, 0.25f, 1.0f);
    // The inactive setup has no framebuffer, so active() alone could not tell that it is already
    // settled.
    if (windowW == windowW_ && windowH == windowH_ && samples == samples_ &&
        renderScale == scale_ && (active() || (samples == 0 && renderScale == 1.0f))) {
        return;
    }
    release();
    windowW_ = windowW;
    windowH_ = windowH;
    samples_ = samples;
    scale_ = renderScale;
    // A 1280 by 720 window at scale 0.5 draws at 640 by 360; the minimum of 1 keeps the storage
    // valid for a tiny or zero-sized window.
    width_ = std::max(1, static_cast<int>(std::lround(windowW * renderScale)));
    height_ = std::max(1, static_cast<int>(std::lround(windowH * renderScale)));
    if (samples == 0 && renderScale == 1.0f) {
        width_ = windowW;
        height_ = windowH;
        return;
    }
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // With samples 0 this allocates ordinary single-sample storage, so the case that only scales
    // takes the same path.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_SRGB8_ALPHA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_,
                                     height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (samples > 0 && renderScale < 1.0f) {
        // A multisampled blit cannot scale: resolve at the drawn size first.
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glGenRenderbuffers(1, &resolveColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_SRGB8_ALPHA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColour_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void FrameTarget::resolve(int windowW, int windowH) {
    if (!active()) {
        return;
    }
    // Raw copies: both ends hold sRGB-encoded bytes already.
    glDisable(GL_FRAMEBUFFER_SRGB);
    // With both MSAA and scaling the copy takes two steps: samples are averaged at the drawn size,
    // then that result is stretched to the window. Otherwise one blit from framebuffer_ does it.
    GLuint source = framebuffer_;
    if (resolveFramebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolveFramebuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes need no filtering; this is also the MSAA case at full scale, where the blit
    // itself averages the samples.
    bool sameSize = width_ == windowW && height_ == windowH;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace jobsite

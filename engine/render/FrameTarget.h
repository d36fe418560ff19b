#pragma once
// Where the 3D scene is drawn when the quality preset asks for MSAA or a render scale below 1:
// a framebuffer of its own (holding the sRGB bytes the shaders write), resolved and scaled into
// the window afterwards. Otherwise the scene goes straight into the window's framebuffer,
// which costs llvmpipe nothing extra.
namespace jobsite {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Sizes the target for a window of windowW × windowH pixels; inactive for (0 samples,
    // scale 1). Returns the size to draw at.
    void configure(int windowW, int windowH, int samples, float renderScale);
    bool active() const { return framebuffer_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Binds the target (or the window's framebuffer when inactive).
    void bind() const;
    // Resolves and scales into the window's framebuffer, which is bound afterwards.
    void resolve(int windowW, int windowH);

private:
    void release();

    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    unsigned resolveFramebuffer_ = 0; // MSAA and scaling: resolve first, then scale
    unsigned resolveColour_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    float scale_ = 1.0f;
    int windowW_ = 0;
    int windowH_ = 0;
};

} // namespace jobsite

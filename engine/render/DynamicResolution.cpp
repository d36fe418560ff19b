#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace jobsite {

float DynamicResolution::update(double frameMs) {
    frames_.push_back(frameMs);
    const int count = static_cast<int>(frames_.size());
    std::vector<double> sorted = frames_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                     sorted.end());
    const double median = sorted[sorted.size() / 2];
    const bool wellOver = count >= std::max(limits_.framesToDrop, 1) &&
                          median > limits_.budgetMs * 1.25 && scale_ > limits_.minScale;
    if (count < std::max(limits_.framesJudged, 1) && !wellOver) {
        return scale_;
    }
    frames_.clear();
    const float step = std::max(limits_.step, 0.01f);
    // Steps from full scale, so the same few sizes come back rather than a new one each time.
    auto snapDown = [&](float s) { return 1.0f - std::ceil((1.0f - s) / step - 1e-4f) * step; };
    if (median > limits_.budgetMs) {
        // The cost goes with the pixels, the square of the scale.
        float wanted = scale_ * static_cast<float>(std::sqrt(limits_.budgetMs / median));
        scale_ = std::min(snapDown(wanted), scale_ - step);
    } else if (scale_ < 1.0f) {
        float up = std::min(scale_ + step, 1.0f);
        // Up only when the larger picture would still fit, so it does not swing back and forth.
        if (median * (up * up) / (scale_ * scale_) < limits_.budgetMs * 0.95) {
            scale_ = up;
        }
    }
    scale_ = std::clamp(scale_, limits_.minScale, 1.0f);
    return scale_;
}

void DynamicResolution::reset() {
    scale_ = 1.0f;
    frames_.clear();
}

} // namespace jobsite

#pragma once
// A text drawn inside its element's box in DejaVu Sans (or Sans Bold), UTF-8, with the nine
// alignments and optional word wrap. Disabled, it does not draw.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace jobsite {

class UIText : public Behaviour {
public:
    std::string text;
    float fontSize = 14; // em size, canvas units
    Color color{0.196f, 0.196f, 0.196f, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    bool raycastTarget = false; // labels let the pointer through to what they sit on

    // The letters for a box (x0, y0, x1, y1, local units) at pixelsPerUnit; kept until the
    // text, its style, the box or the scale change.
    const TextLayoutResult& layout(Vec4 rect, float pixelsPerUnit);

    void describe(Describe& d) override;

private:
    struct Key {
        std::string text;
        TextStyle style;
        Vec4 rect{0, 0, 0, 0};
        float pixelsPerUnit = 0;
    };
    bool cacheMatches(Vec4 rect, float pixelsPerUnit) const;

    Key cachedKey_;
    TextLayoutResult cached_;
    bool cacheValid_ = false;
};

} // namespace jobsite

/*
 * Hands a text and its style to TextLayout and keeps the single latest result, so repeated calls
 * with equal inputs cost only a comparison.
 */
#include "engine/ui/UIText.h"

namespace jobsite {

bool UIText::cacheMatches(Vec4 rect, float pixelsPerUnit) const {
    const TextStyle& s = cachedKey_.style;
    // Colour is left out because TextLayout never receives it. A new layout input must be compared
    // here and stored in the key, or old glyphs would be returned.
    return cacheValid_ && cachedKey_.text == text && s.fontSize == fontSize && s.bold == bold &&
           s.alignment == alignment && s.wrap == wrap && s.lineSpacing == lineSpacing &&
           cachedKey_.rect == rect && cachedKey_.pixelsPerUnit == pixelsPerUnit;
}

const TextLayoutResult& UIText::layout(Vec4 rect, float pixelsPerUnit) {
    if (!cacheMatches(rect, pixelsPerUnit)) {
        cachedKey_.text = text;
        cachedKey_.style = TextStyle{fontSize, bold, alignment, wrap, lineSpacing};
        cachedKey_.rect = rect;
        cachedKey_.pixelsPerUnit = pixelsPerUnit;
        cached_ = TextLayout::layout(text, cachedKey_.style, rect, pixelsPerUnit);
        cacheValid_ = true;
    }
    // This refers to the cache itself, so a later call with other inputs changes what it shows.
    return cached_;
}

void UIText::describe(Describe& d) {
    d.field("text", text);
    d.field("fontSize", fontSize);
    d.field("color", color);
    d.field("alignment", alignment);
    d.field("bold", bold);
    d.field("wrap", wrap);
    d.field("lineSpacing", lineSpacing);
    d.field("raycastTarget", raycastTarget);
}

} // namespace jobsite

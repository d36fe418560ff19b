#pragma once
// Places the letters of a UTF-8 text in a rectangle: lines broken at '\n' and, when wrapping,
// between words; kerning between neighbours; one of nine alignments. The result is quads in
// the element's local units with their atlas coordinates, ready to draw.
#include "engine/core/Math.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Describe.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace jobsite {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
const EnumNames& enumNames(TextAlignment);

struct TextStyle {
    float fontSize = 14; // em size, canvas units
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;      // break lines between words to fit the width
    float lineSpacing = 1; // times the face's line height
};

struct LaidGlyph {
    uint32_t codepoint = 0;
    Vec2 min{0, 0}, max{0, 0};     // local units, y up
    Vec2 uvMin{0, 0}, uvMax{0, 0}; // atlas coordinates, v up
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs; // visible letters only: spaces and blanks take no quad
    TextureId atlas = kWhiteTexture;
    int missing = 0; // letters the face has no glyph for; they draw nothing
    int lineCount = 0;
    Vec2 min{0, 0}, max{0, 0}; // the lines' box: pen extents × ascent-to-descent
};

class TextLayout {
public:
    // rect: x0, y0, x1, y1 in local units; pixelsPerUnit: the canvas scale, so letters are
    // rasterised at the size they appear. Empty for an empty text, a missing font or a size <= 0.
    static TextLayoutResult layout(std::string_view utf8, const TextStyle& style, Vec4 rect,
                                   float pixelsPerUnit);
    // Code points of a UTF-8 text; a malformed sequence reads as U+FFFD and decoding goes on.
    static std::vector<uint32_t> decodeUtf8(std::string_view utf8);
};

} // namespace jobsite

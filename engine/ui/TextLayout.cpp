/*
 * Decodes the text to code points, cuts them into lines, then walks each line with a pen that
 * emits one quad per visible letter. Measuring and breaking work in pixels, while the results are
 * in local units, so lengths are multiplied by 1 / pixelsPerUnit on the way out. Measurer and the
 * placing loop must add up advances and kerning in the same way, or aligned lines would drift from
 * their measured width.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace jobsite {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool isSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0xA0;
}

struct Line {
    size_t begin, end; // code points [begin, end), trailing spaces included
};

class Measurer {
public:
    Measurer(Font& font, float px)
        : font_(font)
        , px_(px) {}
    // Pen advance over [begin, end), spaces at the end left out (they do not show).
    float width(const std::vector<uint32_t>& cps, size_t begin, size_t end) const {
        // Trailing spaces would otherwise shift centred and right-aligned lines to the left.
        while (end > begin && isSpace(cps[end - 1])) {
            --end;
        }
        float w = 0;
        for (size_t i = begin; i < end; ++i) {
            // The first letter of a range has no left neighbour on its line, so it gets no
            // kerning.
            if (i > begin) {
                w += font_.kerningPx(cps[i - 1], cps[i], px_);
            }
            w += font_.advancePx(cps[i], px_);
        }
        return w;
    }

private:
    Font& font_;
    float px_;
};

// Greedy breaking: as many words as fit; a word wider than the line breaks between letters.
void breakParagraph(const std::vector<uint32_t>& cps, size_t begin, size_t end, float maxWidthPx,
                    const Measurer& m, std::vector<Line>& out) {
    // A width of zero or less means no wrapping; layout() passes 0 when the style turns it off.
    if (maxWidthPx <= 0) {
        out.push_back({begin, end});
        return;
    }
    size_t lineStart = begin;
    size_t i = begin;
    while (i < end) {
        // A space is accepted even past the edge, so it cannot cause a break by itself. The width
        // is measured afresh from the line's start for each letter, so the cost grows with the
        // square of the line length.
        if (isSpace(cps[i]) || m.width(cps, lineStart, i + 1) <= maxWidthPx) {
            ++i;
            continue;
        }
        size_t breakAt = i;
        // Looks backwards for the last space and breaks just after it. If "ab cd" overflows at the
        // d, i is 4 and breakAt becomes 3: the line is "ab " and the c moves down. Without a space
        // the break stays at i, inside the word.
        for (size_t j = i; j > lineStart; --j) {
            if (isSpace(cps[j - 1])) {
                breakAt = j;
                break;
            }
        }
        if (breakAt == lineStart) {
            // Reached when even the first letter of the line is too wide. Taking it anyway keeps
            // the loop advancing.
            breakAt = std::max(i, lineStart + 1); // one letter per line at least
        }
        out.push_back({lineStart, breakAt});
        lineStart = breakAt;
        while (lineStart < i && isSpace(cps[lineStart])) {
            ++lineStart; // the spaces at a break belong to neither line
        }
        // Steps past a letter that was forced onto its own line. After a break at a space i stays
        // put, and the letter that overflowed is measured again on the new line.
        i = std::max(i, lineStart);
    }
    out.push_back({lineStart, end});
}

// Relies on the enumerators running row by row in threes: MiddleRight is 5, so the column is 5 % 3
// = 2 and the row is 5 / 3 = 1.
int column(TextAlignment a) {
    return static_cast<int>(a) % 3; // 0 left, 1 centre, 2 right
}
int row(TextAlignment a) {
    return static_cast<int>(a) / 3; // 0 upper, 1 middle, 2 lower
}

} // namespace

const EnumNames& enumNames(TextAlignment) {
    static const EnumNames names{{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                 {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                 {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
    return names;
}

std::vector<uint32_t> TextLayout::decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    // Each code point uses at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A continuation byte without a lead, or a byte that cannot start a sequence.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before any read past it.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 × 64 + 41 =
            // 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest value that needs each length, indexed by the number of extra bytes. It rejects
        // overlong forms: C0 80 decodes to 0, below 0x80, and yields two replacements because the
        // 80 is then read on its own.
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i; // resynchronise on the next byte
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

TextLayoutResult TextLayout::layout(std::string_view utf8, const TextStyle& style, Vec4 rect,
                                    float pixelsPerUnit) {
    TextLayoutResult result;
    Font* font = Font::get(style.bold);
    if (!font || utf8.empty() || style.fontSize <= 0 || pixelsPerUnit <= 0) {
        return result;
    }
    const float px = style.fontSize * pixelsPerUnit;
    const float unit = 1.0f / pixelsPerUnit; // local units per pixel
    const int bucket = Font::bucketFor(px);
    // Corrects for the rounding of the bucket: at 45 px the bucket is 44, so bitmaps are stretched
    // by 45 / 44, about 1.02.
    const float bucketToPx = px / static_cast<float>(bucket);
    result.atlas = font->atlasTexture(bucket);
    const Vec2 atlasSize = font->atlasSize(bucket);

    std::vector<uint32_t> cps;
    for (uint32_t c : decodeUtf8(utf8)) {
        if (c == '\t') {
            c = ' ';
        }
        // Dropping carriage returns makes "\r\n" end a line just as "\n" does.
        if (c != '\r') {
            cps.push_back(c);
        }
    }

    const Measurer measure(*font, px);
    const float widthPx = (rect.z - rect.x) * pixelsPerUnit;
    std::vector<Line> lines;
    size_t start = 0;
    // Runs one step past the end so that the last paragraph is closed too. There is therefore at
    // least one line, and a final '\n' adds an empty one.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            breakParagraph(cps, start, i, style.wrap ? widthPx : 0.0f, measure, lines);
            start = i + 1;
        }
    }

    const float ascent = font->ascentPx(px) * unit;
    const float descent = font->descentPx(px) * unit;
    // Descent is negative, so subtracting it adds the part below the baseline.
    const float lineHeight =
        (font->ascentPx(px) - font->descentPx(px) + font->lineGapPx(px)) * unit * style.lineSpacing;
    // Line spacing counts between lines only; a single line is just ascent to descent high.
    const float blockHeight =
        (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);
    float top = rect.w;
    if (row(style.alignment) == 1) {
        // y grows upward: in a rectangle from 0 to 100, a block 40 high gets its top at 70 and its
        // bottom at 30.
        top = (rect.y + rect.w) * 0.5f + blockHeight * 0.5f;
    } else if (row(style.alignment) == 2) {
        top = rect.y + blockHeight;
    }
    result.lineCount = static_cast<int>(lines.size());
    // The x bounds start swapped, at opposite edges of the rectangle, so that the lines pull them
    // to their own extents.
    result.min = {rect.z, top - blockHeight};
    result.max = {rect.x, top};

    float baseline = top - ascent;
    for (const Line& line : lines) {
        const float lineWidth = measure.width(cps, line.begin, line.end) * unit;
        float penX = rect.x;
        if (column(style.alignment) == 1) {
            penX = (rect.x + rect.z) * 0.5f - lineWidth * 0.5f;
        } else if (column(style.alignment) == 2) {
            penX = rect.z - lineWidth;
        }
        result.min.x = std::min(result.min.x, penX);
        result.max.x = std::max(result.max.x, penX + lineWidth);
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t c = cps[i];
            if (i > line.begin) {
                penX += font->kerningPx(cps[i - 1], c, px) * unit;
            }
            if (!isSpace(c)) {
                if (!font->hasGlyph(c)) {
                    // A missing letter adds no quad but still moves the pen below, as it did when
                    // the line was measured.
                    ++result.missing;
                } else {
                    const GlyphBitmap& g = font->glyph(c, bucket);
                    if (g.present && g.width > 0) {
                        LaidGlyph q;
                        q.codepoint = c;
                        // From bucket texels to local units. At 45 px with 2 pixels per unit this
                        // is 45 / 44 × 0.5, about 0.51.
                        const float k = bucketToPx * unit;
                        q.min = {penX + g.offsetX * k, baseline + g.offsetY * k};
                        q.max = q.min + Vec2(static_cast<float>(g.width) * k,
                                             static_cast<float>(g.height) * k);
                        q.uvMin = Vec2(static_cast<float>(g.atlasX), static_cast<float>(g.atlasY)) /
                                  atlasSize;
                        q.uvMax = Vec2(static_cast<float>(g.atlasX + g.width),
                                       static_cast<float>(g.atlasY + g.height)) /
                                  atlasSize;
                        result.glyphs.push_back(q);
                    }
                }
            }
            // Spaces and blank glyphs advance the pen as well, which is what makes the gap between
            // words.
            penX += font->advancePx(c, px) * unit;
        }
        baseline -= lineHeight;
    }
    if (result.min.x > result.max.x) {
        result.min.x = result.max.x = rect.x;
    }
    return result;
}

} // namespace jobsite

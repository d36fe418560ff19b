#pragma once
// A TrueType face (DejaVu Sans, regular or bold) and its glyph atlases: one single-channel
// coverage texture per pixel-size bucket, filled on demand as texts need new letters.
// Sizes are em sizes in pixels. Main thread only; faces live for the program's life.
#include "engine/core/Math.h"
#include "engine/render/TextureStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace jobsite {

struct GlyphBitmap {
    bool present = false;           // false: no such glyph in the face, or its atlas is full
    int atlasX = 0, atlasY = 0;     // texels from the bottom-left of the atlas
    int width = 0, height = 0;      // texels; 0 for blank glyphs such as the space
    float offsetX = 0, offsetY = 0; // bitmap's bottom-left from the pen, px at the bucket, y up
};

class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The face, loaded on first use; null (and one log line) when its file cannot be read.
    static Font* get(bool bold);
    // Sends atlases that gained glyphs to the texture store; once per built frame.
    static void flushAtlases();
    // The raster size used for a wanted pixel size: whole pixels, coarser for large sizes.
    static int bucketFor(float pixelSize);

    // Only get() makes faces; the token keeps it that way while allowing make_unique.
    class Token {
        friend class Font;
        Token() = default;
    };
    Font(Token, std::string path, std::vector<unsigned char> data);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Vertical metrics in pixels for an em of pixelSize; descent is negative.
    float ascentPx(float pixelSize) const;
    float descentPx(float pixelSize) const;
    float lineGapPx(float pixelSize) const;
    float advancePx(uint32_t codepoint, float pixelSize) const;
    float kerningPx(uint32_t left, uint32_t right, float pixelSize) const;
    bool hasGlyph(uint32_t codepoint) const;

    // The glyph's bitmap in the atlas of `bucket`, rasterised on first request.
    const GlyphBitmap& glyph(uint32_t codepoint, int bucket);
    TextureId atlasTexture(int bucket);
    Vec2 atlasSize(int bucket); // texels

private:
    struct Face;
    struct Atlas;
    Atlas& atlas(int bucket);
    float scale(float pixelSize) const;
    void flush();

    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    std::map<int, std::unique_ptr<Atlas>> atlases_;
};

} // namespace jobsite

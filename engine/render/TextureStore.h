#pragma once
// CPU-side images the renderer uploads when it first draws them, so the UI and content can make
// textures headless too. Ids stay valid for the program's life; 0 is the plain white texture.
#include <cstdint>
#include <string>
#include <vector>

namespace jobsite {

using TextureId = uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

struct TextureImage {
    int width = 0;
    int height = 0;
    int channels = 4;            // 4 = RGBA8, 1 = coverage (fonts)
    std::vector<uint8_t> pixels; // rows bottom to top
    uint64_t revision = 0;       // rises when pixels change; the renderer re-uploads
};

class TextureStore {
public:
    static TextureId create(TextureImage image);
    static void update(TextureId id, TextureImage image);
    static const TextureImage* get(TextureId id); // null for unknown ids
    // Loads a PNG under the content root once; kWhiteTexture (and a log line) if it cannot.
    static TextureId loadPng(const std::string& contentPath);
};

} // namespace jobsite

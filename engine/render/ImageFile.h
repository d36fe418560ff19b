#pragma once
// PNG files in and out, for textures, screenshots and tests. Pixels are RGBA8 or one channel.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace jobsite {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<uint8_t> pixels; // rows top to bottom, as the file stores them

    // Channel c of pixel (x, y), y counted from the top.
    uint8_t at(int x, int y, int c) const {
        return pixels[(static_cast<std::size_t>(y) * width + x) * channels + c];
    }
};

class ImageFile {
public:
    // Reads any PNG as RGBA8 (or one channel when `channels` is 1); false if it cannot.
    static bool readPng(const std::string& path, Image& out, int channels = 4);
    // The same for a PNG already in memory.
    static bool decodePng(std::span<const unsigned char> bytes, Image& out, int channels = 4);
    static bool writePng(const std::string& path, const Image& image);
};

} // namespace jobsite

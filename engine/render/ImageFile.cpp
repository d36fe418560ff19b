/*
 * Moves PNG pixels between files or memory and Image through stb, with both readers sharing
 * takePixels for the copy and the release of stb's buffer.
 */
#include "engine/render/ImageFile.h"

#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace jobsite {

namespace {

bool takePixels(unsigned char* data, int w, int h, int channels, Image& out) {
    // On a failed decode the caller's image stays as it was.
    if (!data) {
        return false;
    }
    out.width = w;
    out.height = h;
    out.channels = channels;
    out.pixels.assign(data, data + static_cast<std::size_t>(w) * h * channels);
    stbi_image_free(data);
    return true;
}

} // namespace

bool ImageFile::readPng(const std::string& path, Image& out, int channels) {
    int w = 0, h = 0, fileChannels = 0;
    // stb converts to the requested channel count, so fileChannels, the file's own count, is not
    // used for sizing.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &fileChannels, channels);
    return takePixels(data, w, h, channels, out);
}

bool ImageFile::decodePng(std::span<const unsigned char> bytes, Image& out, int channels) {
    int w = 0, h = 0, fileChannels = 0;
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w,
                                                &h, &fileChannels, channels);
    return takePixels(data, w, h, channels, out);
}

bool ImageFile::writePng(const std::string& path, const Image& image) {
    // stb reads width * height * channels bytes unchecked, so a short buffer is refused here; a
    // longer one passes and its tail is ignored.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() <
            static_cast<std::size_t>(image.width) * image.height * image.channels) {
        return false;
    }
    return stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                          image.pixels.data(), image.width * image.channels) != 0;
}

} // namespace jobsite

#include "engine/render/ImageFile.h"

#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace jobsite {

bool ImageFile::readPng(const std::string& path, Image& out, int channels) {
    int w = 0, h = 0, fileChannels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &fileChannels, channels);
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

bool ImageFile::writePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() <
            static_cast<std::size_t>(image.width) * image.height * image.channels) {
        return false;
    }
    return stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                          image.pixels.data(), image.width * image.channels) != 0;
}

} // namespace jobsite

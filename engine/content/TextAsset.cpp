/*
 * Reads a content file whole into a shared TextAsset; read errors reach the caller.
 */
#include "engine/content/TextAsset.h"

#include "engine/content/Assets.h"

namespace jobsite {

std::shared_ptr<Asset> TextAsset::loadFile(const std::string& path) {
    return std::make_shared<TextAsset>(Assets::readFile(path));
}

} // namespace jobsite

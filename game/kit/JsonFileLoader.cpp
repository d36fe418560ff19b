/*
 * Fetches a text asset by name and copies out its text; a missing asset gives false and an error
 * naming it, with `text` left unchanged.
 */
#include "game/kit/JsonFileLoader.h"

#include "engine/content/Assets.h"
#include "engine/content/TextAsset.h"

namespace Velkora::Core {

bool JsonFileLoader::readText(const std::string& name, std::string& text, std::string& error) {
    std::shared_ptr<jobsite::TextAsset> asset = jobsite::Assets::loadText(name);
    if (!asset) {
        error = name + ": no such text asset";
        return false;
    }
    text = asset->text();
    return true;
}

} // namespace Velkora::Core

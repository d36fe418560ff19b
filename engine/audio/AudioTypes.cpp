/*
 * Registers both audio components by name and tells Assets how to load an AudioClip, by resolving
 * the asset path to a file and reading it as WAV.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"

namespace jobsite {

void registerAudioTypes() {
    TypeRegistry::add<AudioSource>("AudioSource");
    TypeRegistry::add<AudioListener>("AudioListener");
    Assets::registerType(AudioClip::kAssetType, [](const std::string& path) {
        return std::shared_ptr<Asset>(AudioClip::loadWav(Assets::filePath(path)));
    });
}

} // namespace jobsite

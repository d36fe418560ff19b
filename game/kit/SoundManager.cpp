/*
 * Turns three stored settings into two mute flags and a master level. The handlers read the
 * current value through a getter and pass the changed one to a setter, which stores it and calls
 * applyStored to push all three settings to the audio system. No state is kept in the object.
 */
#include "game/kit/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/Settings.h"

#include <algorithm>

namespace Velkora::Core {

using jobsite::AudioGroup;
using jobsite::AudioSystem;
using jobsite::Settings;

namespace {
constexpr const char* kSoundKey = "sound_enabled";
constexpr const char* kMusicKey = "music_enabled";
constexpr const char* kVolumeKey = "master_volume";
constexpr int kVolumeStep = 10; // percent
} // namespace

void SoundManager::awake() {
    applyStored();
}

void SoundManager::describe(jobsite::Describe& d) {
    d.handler("ToggleSound", &SoundManager::ToggleSound);
    d.handler("ToggleMusic", &SoundManager::ToggleMusic);
    d.handler("VolumeUp", &SoundManager::VolumeUp);
    d.handler("VolumeDown", &SoundManager::VolumeDown);
}

void SoundManager::ToggleSound() {
    // Writes only 0 or 1, so an odd value goes at the first toggle: a stored 2 reads as off here
    // and becomes 1, while ToggleMusic reads it as on and stores 0.
    setSoundEnabled(!soundEnabled());
}
void SoundManager::ToggleMusic() {
    setMusicEnabled(!musicEnabled());
}
void SoundManager::VolumeUp() {
    // The setter clamps the sum: from 95 this asks for 105 and stores 100.
    setVolumePercent(volumePercent() + kVolumeStep);
}
void SoundManager::VolumeDown() {
    setVolumePercent(volumePercent() - kVolumeStep);
}

// Effects need exactly 1; music is muted only by 0 (an odd stored value keeps it audible).
bool SoundManager::soundEnabled() {
    return Settings::getInt(kSoundKey, 0) == 1;
}
void SoundManager::setSoundEnabled(bool on) {
    Settings::setInt(kSoundKey, on ? 1 : 0);
    applyStored();
}
bool SoundManager::musicEnabled() {
    return Settings::getInt(kMusicKey, 0) != 0;
}
void SoundManager::setMusicEnabled(bool on) {
    Settings::setInt(kMusicKey, on ? 1 : 0);
    applyStored();
}
int SoundManager::volumePercent() {
    // Clamped on reading as well, since the store may hold a value that setVolumePercent did not
    // write.
    return std::clamp(Settings::getInt(kVolumeKey, kDefaultVolumePercent), 0, 100);
}
void SoundManager::setVolumePercent(int percent) {
    Settings::setInt(kVolumeKey, std::clamp(percent, 0, 100));
    applyStored();
}

void SoundManager::applyStored() {
    // Absent keys read as 0, so both groups stay muted until something stores a value.
    AudioSystem::setGroupMuted(AudioGroup::Effects, !soundEnabled());
    AudioSystem::setGroupMuted(AudioGroup::Music, !musicEnabled());
    AudioSystem::setMasterVolume(static_cast<float>(volumePercent()) / 100.0f);
}

} // namespace Velkora::Core

#pragma once
// The kit's sound switches: effects play only while "sound_enabled" is 1, music is heard only
// while "music_enabled" is not 0, and "master_volume" (percent) sets the overall level. The
// store is the truth; the statics write it and apply it at once, so screens without a manager
// (tests, tools) can use them too. The behaviour applies the stored state when it wakes.
#include "engine/scene/Behaviour.h"

namespace Velkora::Core {

class SoundManager : public jobsite::Behaviour {
public:
    static constexpr int kDefaultVolumePercent = 80;

    void awake() override;
    void describe(jobsite::Describe& d) override;

    void ToggleSound();
    void ToggleMusic();
    void VolumeUp();   // +10 %
    void VolumeDown(); // -10 %

    static bool soundEnabled();
    static void setSoundEnabled(bool on);
    static bool musicEnabled();
    static void setMusicEnabled(bool on);
    static int volumePercent(); // 0 … 100
    static void setVolumePercent(int percent);
    // Mutes and levels the audio output as the store says.
    static void applyStored();
};

} // namespace Velkora::Core

/*
 * Checks that the sound, music and volume settings reach the audio back end and not just the
 * settings store. A silent back end takes the place of the real one and is asked which voices it
 * holds and how loud they are. Frames must go through this fixture's own frames(), which also
 * updates the audio system.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/content/Assets.h"
#include "engine/ui/UIText.h"
#include "game/kit/SoundManager.h"
#include "tests/shell/ShellFixture.h"

namespace jobsite::game::test {
namespace {

using Velkora::Core::SoundManager;

class SoundSwitchesTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto backend = std::make_unique<SilentAudioBackend>();
        // AudioSystem owns the back end from the next line on; this plain pointer is good until
        // TearDown replaces it.
        silent = backend.get();
        AudioSystem::setBackend(std::move(backend));
    }
    void TearDown() override {
        ShellFixture::TearDown();
        // The mutes and the volume are global, so they are put back by hand for the tests that
        // follow.
        AudioSystem::setGroupMuted(AudioGroup::Effects, false);
        AudioSystem::setGroupMuted(AudioGroup::Music, false);
        AudioSystem::setMasterVolume(1);
        AudioSystem::setBackend(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ShellFixture::frames(1);
            AudioSystem::update(static_cast<float>(kFrameSeconds));
        }
    }
    AudioSource& music() { return *component<AudioSource>("/VelkoraManager"); }
    // A horn on an object of the scene, as the machines play theirs.
    AudioSource& effect() {
        auto& o = SceneManager::active().createObject("Horn");
        auto* s = o.addComponent<AudioSource>();
        // Keeps the source quiet until the test plays it, so the voice counts are not disturbed.
        s->setPlayOnAwake(false);
        return *s;
    }

    SilentAudioBackend* silent = nullptr;
};

TEST_F(SoundSwitchesTest, SoundOffSilencesEffectsAndOnBringsThemBack) {
    Settings::setInt("sound_enabled", 0);
    open("Giris");
    AudioSource& horn = effect();
    const auto clip = Assets::load<AudioClip>("sounds/horn.wav");
    const int voicesBefore = silent->activeVoiceCount();
    horn.playOneShot(clip);
    frames(1);
    EXPECT_EQ(silent->activeVoiceCount(), voicesBefore);

    SoundManager::setSoundEnabled(true);
    frames(1);
    // The horn is not played again: the one started while sound was off gets its voice now.
    EXPECT_EQ(silent->activeVoiceCount(), voicesBefore + 1);
    SoundManager::setSoundEnabled(false);
    EXPECT_EQ(silent->activeVoiceCount(), voicesBefore);
    EXPECT_EQ(Settings::getInt("sound_enabled", -1), 0);
}

TEST_F(SoundSwitchesTest, MusicOffStartsTheMusicMuted) {
    Settings::setInt("music_enabled", 0);
    open("Giris");
    frames(2);
    EXPECT_TRUE(music().isPlaying());
    // The source counts as playing although nothing is heard, so the music can come in when it is
    // switched on.
    EXPECT_EQ(silent->activeVoiceCount(), 0) << "music reached the back end while off";

    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Menu/OptionsButton"));
    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Box/Music"));
    frames(1);
    EXPECT_EQ(Settings::getInt("music_enabled", -1), 1);
    ASSERT_EQ(silent->activeVoiceCount(), 1);
    EXPECT_GT(silent->voices().begin()->second.gain, 0.0f);
    EXPECT_EQ(component<UIText>("/Options/Panel/Box/Music/Label")->text, "Music: On");
}

TEST_F(SoundSwitchesTest, VolumeStepsAreStoredAndClamped) {
    open("Giris");
    SoundManager::setVolumePercent(95);
    SoundManager manager;
    manager.VolumeUp();
    EXPECT_EQ(Settings::getInt("master_volume", -1), 100);
    EXPECT_FLOAT_EQ(AudioSystem::masterVolume(), 1.0f);
    // Twelve steps from 100 have to reach 0 and stay there, so volume must not go negative.
    for (int i = 0; i < 12; ++i) {
        manager.VolumeDown();
    }
    EXPECT_EQ(SoundManager::volumePercent(), 0);
    EXPECT_FLOAT_EQ(silent->listener().gain, 0.0f);
}

} // namespace
} // namespace jobsite::game::test

/*
 * Runs one set of playback checks against both the silent and the OpenAL backend, then tests the
 * listener and the change of backend on their own. The fixture resets the scene and the clock,
 * installs the backend and hooks AudioSystem::update to the end of each frame. Tests then create a
 * source with makeSource and move time on with run, in steps of a sixtieth of a second. Scene,
 * clock and audio system are global, so a test has to leave them ready for the next one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace jobsite {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A sine of `seconds` at `hz`, mono 44.1 kHz.
std::shared_ptr<AudioClip> tone(float seconds, float hz = 440.0f) {
    int n = static_cast<int>(seconds * 44100);
    std::vector<int16_t> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The amplitude of 12000 stays well inside the 16-bit range of 32767.
        s[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * hz * i / 44100.0));
    }
    return AudioClip::fromSamples(std::move(s), 1, 44100, "tone");
}

enum class Backend { Silent, OpenAl };

class AudioSourceTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        SceneManager::reset();
        TimeControl::reset();
        if (GetParam() == Backend::OpenAl) {
            auto openal = OpenAlAudioBackend::open(); // the null device under CTest
            if (!openal) {
                // Skipping in SetUp keeps the test body from running, but TearDown still runs.
                GTEST_SKIP() << "no OpenAL device (set ALSOFT_DRIVERS=null)";
            }
            AudioSystem::setBackend(std::move(openal));
        } else {
            AudioSystem::setBackend(nullptr);
        }
        // Unscaled time, so a changed time scale would not alter the step that audio is given.
        loop_.systems().afterFrame = [] { AudioSystem::update(Time::unscaledDeltaTime()); };
    }
    void TearDown() override {
        SceneManager::reset();
        AudioSystem::shutdown();
    }

    // The scene owns the source, so the reference is good only until its object is destroyed or
    // the scene is reset. The object's name gives the path /Speaker expected in a log line below.
    AudioSource& makeSource(std::shared_ptr<AudioClip> clip = nullptr, bool loop = false) {
        SceneObject& o = SceneManager::active().createObject("Speaker");
        auto* s = o.addComponent<AudioSource>();
        s->setClip(std::move(clip));
        s->setLoop(loop);
        return *s;
    }
    // Time moves in whole frames: 0.25 s is 15 of them. Rounding matters because a quotient just
    // under 15 would otherwise be cut to 14.
    void run(double seconds) {
        loop_.frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
    }

    FrameLoop loop_;
};

TEST_P(AudioSourceTest, PlayStopAndPlayCount) {
    AudioSource& s = makeSource(tone(1.0f));
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 1);
    run(0.25);
    // The tolerance is a little more than one frame of 0.0167 s.
    EXPECT_NEAR(s.time(), 0.25f, 0.02f);
    s.play(); // restarts from the beginning
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 1);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);
    EXPECT_EQ(s.playCount(), 2);
}

TEST_P(AudioSourceTest, NonLoopingClipEndsAfterLengthOverPitch) {
    struct Row {
        float pitch;
        double endsAt; // seconds
    };
    // The end comes at length divided by pitch, so one second at pitch 2 takes 0.5 s. Each row
    // looks 0.05 s before that moment and 0.05 s after it.
    for (Row row : {Row{1.0f, 1.0}, Row{2.0f, 0.5}, Row{0.5f, 2.0}}) {
        SCOPED_TRACE(row.pitch);
        AudioSource& s = makeSource(tone(1.0f));
        s.setPitch(row.pitch);
        s.play();
        run(row.endsAt - 0.05);
        EXPECT_TRUE(s.isPlaying());
        run(0.1);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0.0f);
        EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);
        destroy(s.object());
        // A frame for destroy() to take effect before the next row makes its own source.
        run(kFrame);
    }
}

TEST_P(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    AudioSource& s = makeSource(tone(0.5f), true);
    s.play();
    run(1.8);
    EXPECT_TRUE(s.isPlaying());
    // 1.8 s is three passes of 0.5 s and 0.3 s of the fourth.
    EXPECT_NEAR(s.time(), 0.3f, 0.02f);
    // Turning looping off lets the current pass finish.
    s.setLoop(false);
    // 0.2 s of the pass were left, so 0.3 s is enough to reach its end.
    run(0.3);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(AudioSourceTest, PitchAndVolumeReadBackAndApplyAtOnce) {
    AudioSource& s = makeSource(tone(2.0f), true);
    s.play();
    run(0.5);
    s.setPitch(1.89f);
    s.setVolume(0.7f);
    EXPECT_FLOAT_EQ(s.pitch(), 1.89f);
    EXPECT_FLOAT_EQ(s.volume(), 0.7f);
    // Only the silent backend lets the test see its voices; with OpenAL the cast gives null and
    // the check is left out.
    if (auto* silent = dynamic_cast<SilentAudioBackend*>(&AudioSystem::backend())) {
        ASSERT_EQ(silent->voices().size(), 1u);
        EXPECT_FLOAT_EQ(silent->voices().begin()->second.pitch, 1.89f);
        EXPECT_FLOAT_EQ(silent->voices().begin()->second.gain, 0.7f);
    }
    run(0.5); // half a second of real time at 1.89 covers 0.945 s of clip
    EXPECT_NEAR(s.time(), 0.5f + 0.945f, 0.03f);
    s.setVolume(3.0f);
    // A volume above 1 is clamped to 1.
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_P(AudioSourceTest, OneShotsPlayAlongsideAndCount) {
    AudioSource& s = makeSource(tone(1.0f), true);
    auto clank = tone(0.3f, 660.0f);
    s.play();
    s.playOneShot(clank, 0.5f);
    s.playOneShot(clank); // two at once, on top of the loop
    EXPECT_EQ(s.playCount(), 3);
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 3);
    // Longer than the 0.3 s one-shots, so just the looping voice remains.
    run(0.4);
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 1);
    EXPECT_TRUE(s.isPlaying());

    // A one-shot alone counts as playing, and stop() ends it too.
    s.stop();
    s.playOneShot(clank);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);
    // One play() and three one-shots; stopping does not lower the count.
    EXPECT_EQ(s.playCount(), 4);

    LogCapture log;
    // A missing clip is logged and not counted as a play.
    s.playOneShot(nullptr);
    EXPECT_EQ(s.playCount(), 4);
    EXPECT_TRUE(log.contains("playOneShot without a clip"));
}

TEST_P(AudioSourceTest, InactiveDisabledOrDestroyedSourcesFallSilent) {
    AudioSource& s = makeSource(tone(1.0f), true);
    s.play();
    s.playOneShot(tone(0.5f));
    s.object().setActive(false);
    // Deactivating the object ends the one-shot along with the loop.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);

    LogCapture log;
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // The refused play() is not counted: still one play() and one one-shot.
    EXPECT_EQ(s.playCount(), 2);
    EXPECT_TRUE(log.contains("cannot play a disabled audio source: /Speaker"));

    s.object().setActive(true); // playOnAwake: plays again when it wakes
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);

    s.setEnabled(true);
    // Enabling starts the source's own clip again, but not the one-shot that was cut off earlier.
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 1);
    destroy(s.object());
    run(kFrame);
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 0);
}

TEST_P(AudioSourceTest, PauseHoldsTheClip) {
    AudioSource& s = makeSource(tone(1.0f));
    s.play();
    run(0.2);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // Longer than the whole clip, so a position that kept moving during the pause would show.
    run(1.5);
    EXPECT_NEAR(s.time(), 0.2f, 0.02f);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    // 0.8 s of the clip are left, so 0.9 s carries it past the end.
    run(0.9);
    EXPECT_FALSE(s.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest,
                         ::testing::Values(Backend::Silent, Backend::OpenAl), [](const auto& info) {
                             // The text becomes the last part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return info.param == Backend::Silent ? "Silent" : "OpenAl";
                         });

TEST(AudioSystem, ListenerFollowsTheNewestListener) {
    SceneManager::reset();
    AudioSystem::setBackend(std::make_unique<SilentAudioBackend>());
    // The unchecked cast is valid because the line above installed this very type. The reference
    // must not be used once the backend is replaced.
    auto& silent = static_cast<SilentAudioBackend&>(AudioSystem::backend());
    SceneObject& a = SceneManager::active().createObject("OrbitCamera");
    a.transform().setPosition({1, 2, 3});
    a.addComponent<AudioListener>();
    SceneObject& b = SceneManager::active().createObject("CabCamera");
    b.transform().setPosition({-4, 1, 0});
    b.transform().setEulerAngles({0, 90, 0});
    b.addComponent<AudioListener>();
    AudioSystem::update(kFrame);
    EXPECT_FLOAT_EQ(silent.listener().position.x, -4.0f);
    EXPECT_NEAR(silent.listener().forward.x, 1.0f, 1e-5f); // a quarter turn carries +z to +x
    b.setActive(false);
    // No update() in between: switching the newer listener off hands over to the older one at
    // once, and 3 is the z of the first camera.
    EXPECT_FLOAT_EQ(silent.listener().position.z, 3.0f);
    AudioSystem::setMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(silent.listener().gain, 0.25f);
    // The master volume is global, so it is put back for the tests that follow.
    AudioSystem::setMasterVolume(1.0f);
    SceneManager::reset();
}

TEST(AudioSystem, SilentInitAndFallBackKeepSourcesPlaying) {
    SceneManager::reset();
    AudioSystem::init(true);
    EXPECT_TRUE(AudioSystem::isSilent());
    SceneObject& o = SceneManager::active().createObject("Engine");
    auto* s = o.addComponent<AudioSource>();
    s->setClip(tone(1.0f));
    s->setLoop(true);
    s->play();
    // Changes the backend under a playing source. The source must stay playing, and the count of 1
    // below shows that it has one voice on the new backend, neither lost nor doubled.
    AudioSystem::init(false); // ALSOFT_DRIVERS=null under CTest; silent if no device at all
    EXPECT_TRUE(s->isPlaying());
    AudioSystem::update(kFrame);
    EXPECT_EQ(AudioSystem::activeVoiceCount(), 1);
    AudioSystem::shutdown();
    EXPECT_TRUE(s->isPlaying());
    SceneManager::reset();
}

} // namespace
} // namespace jobsite

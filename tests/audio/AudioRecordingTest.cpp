// Plays a tone through OpenAL's wave-file driver in a child process (the driver is chosen by a
// config file read once per process) and checks the pitch in what was recorded.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneManager.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace jobsite {
namespace {

constexpr const char* kChildFlag = "JOBSITE_AUDIO_RECORD_CHILD";

std::shared_ptr<AudioClip> tone440() {
    std::vector<int16_t> s(44100);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<int16_t>(10000 * std::sin(2 * std::numbers::pi * 440.0 * i / 44100.0));
    }
    return AudioClip::fromSamples(std::move(s), 1, 44100, "a440");
}

// Frequency from zero crossings over the loud middle of a recording.
double dominantHz(const AudioClip& clip) {
    const auto& d = clip.data();
    int ch = clip.channels();
    std::size_t frames = static_cast<std::size_t>(clip.samples());
    std::size_t first = frames, last = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (std::abs(d[i * ch]) > 2000) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first >= last || last - first < 4410) {
        return 0;
    }
    std::size_t margin = (last - first) / 5;
    std::size_t a = first + margin, b = last - margin;
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i) {
        if ((d[(i - 1) * ch] < 0) != (d[i * ch] < 0)) {
            ++crossings;
        }
    }
    return crossings / 2.0 / (static_cast<double>(b - a) / clip.frequency());
}

TEST(AudioRecording, PitchTwoPlaysAnOctaveUp) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("jobsite_audio_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path conf = dir / "alsoft.conf";
    fs::path out = dir / "out.wav";
    {
        std::ofstream f(conf);
        f << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
          << "[wave]\nfile = " << out.string() << "\n";
    }

    // The child's environment: ours without ALSOFT_DRIVERS (it overrides the config file).
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        if (kv.rfind("ALSOFT_DRIVERS=", 0) != 0 && kv.rfind("ALSOFT_CONF=", 0) != 0) {
            env.push_back(kv);
        }
    }
    env.push_back("ALSOFT_CONF=" + conf.string());
    env.push_back(std::string(kChildFlag) + "=1");
    std::vector<char*> envp;
    for (auto& s : env) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=AudioRecording.ChildPlaysThroughTheWaveDriver";
    std::vector<char*> argv{self.data(), filter.data(), nullptr};

    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed";
    if (!fs::exists(out)) {
        fs::remove_all(dir);
        GTEST_SKIP() << "this OpenAL has no wave driver";
    }
    auto recorded = AudioClip::loadWav(out.string());
    EXPECT_NEAR(dominantHz(*recorded), 880.0, 15.0);
    fs::remove_all(dir);
}

// Runs only as the child of the test above.
TEST(AudioRecording, ChildPlaysThroughTheWaveDriver) {
    if (!std::getenv(kChildFlag)) {
        GTEST_SKIP() << "runs inside PitchTwoPlaysAnOctaveUp";
    }
    AudioSystem::init(false);
    ASSERT_FALSE(AudioSystem::isSilent());
    SceneObject& o = SceneManager::active().createObject("Speaker");
    auto* s = o.addComponent<AudioSource>();
    s->setClip(tone440());
    s->setPitch(2.0f);
    s->play();
    // The driver records in real time; let 0.4 s of the 0.5 s the clip lasts at pitch 2 play.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioSystem::update(0.01f);
    }
    SceneManager::reset();
    AudioSystem::shutdown(); // closing the device completes the file's header
}

} // namespace
} // namespace jobsite

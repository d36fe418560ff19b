#pragma once
// The sound output of the process and the list of live sources and listeners. Main thread only.
//
// Frame loop contract: init() once at start-up, update(unscaledDt) once per frame after
// lateUpdate (it may run after the end-of-frame destroys), shutdown() before exit. Without
// init() the silent back end is used, which is what tests want.
#include <memory>
#include <string_view>
#include <vector>

namespace jobsite {

class AudioBackend;
class AudioSource;
class AudioListener;
enum class AudioGroup : int;

class AudioSystem {
public:
    // silent = true (headless): no device. Otherwise opens the default OpenAL device and falls
    // back to silent, with a log line, when none opens. Playing sources carry over.
    static void init(bool silent);
    // Stops every voice and closes the device; sources keep their state.
    static void shutdown();
    // Advances every playing source by `unscaledDt` seconds of real time, ends finished clips,
    // and hands poses of sources and the listener to the back end.
    static void update(float unscaledDt);

    static bool isSilent();
    static std::string_view backendName(); // "silent" or "openal"
    static int activeVoiceCount();         // voices the back end is rendering
    static float masterVolume();
    static void setMasterVolume(float volume); // clamped to [0, 1]; applies at once
    // A muted group's sources keep playing as far as the game can tell (time, isPlaying,
    // playCount) but have no voice on the back end until the group is heard again.
    static bool groupMuted(AudioGroup group);
    static void setGroupMuted(AudioGroup group, bool muted);

    // The current back end (created silent on first use).
    static AudioBackend& backend();
    // Installs a back end of the caller's choosing (tests); null means silent.
    static void setBackend(std::unique_ptr<AudioBackend> backend);

private:
    friend class AudioSource;
    friend class AudioListener;
    static void addSource(AudioSource& s);
    static void removeSource(AudioSource& s);
    static void addListener(AudioListener& l);
    static void removeListener(AudioListener& l);
    static void pushListener();
};

} // namespace jobsite

/*
 * Holds the process-wide audio state and drives it once per frame. Sources and listeners add and
 * remove themselves as they are enabled and disabled; update sends the listener pose, advances
 * each source, then lets the back end tidy up. Sources reach the current back end through
 * backend(), which creates a silent one when there is none. Replacing or closing the back end
 * first makes the sources forget their voice ids, since those belong to the old one.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace jobsite {
namespace {

// The lists hold plain pointers and own nothing, so sources and listeners must take themselves off
// before they are destroyed, which their onDestroy does.
struct State {
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;     // live: active and enabled
    std::vector<AudioListener*> listeners; // in the order they were enabled
    float masterVolume = 1;
    bool effectsMuted = false;
    bool musicMuted = false;
};

// Built on the first call, so use during static initialisation does not depend on the order of
// source files.
State& state() {
    static State s;
    return s;
}

template <class T> void eraseOne(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

AudioBackend& AudioSystem::backend() {
    auto& s = state();
    if (!s.backend) {
        s.backend = std::make_unique<SilentAudioBackend>();
    }
    return *s.backend;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    auto& s = state();
    // Voice ids belong to the old back end; sources restart theirs on the new one next update.
    for (AudioSource* src : s.sources) {
        src->forgetVoices();
    }
    s.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A new back end knows neither the pose nor the master volume, so both are sent now instead of
    // at the next update.
    pushListener();
}

void AudioSystem::init(bool silent) {
    if (silent) {
        setBackend(nullptr);
        return;
    }
    auto openal = OpenAlAudioBackend::open();
    if (!openal) {
        logLine("audio: no sound device; playing silently");
        setBackend(nullptr);
        return;
    }
    setBackend(std::move(openal));
}

void AudioSystem::shutdown() {
    auto& s = state();
    for (AudioSource* src : s.sources) {
        src->forgetVoices();
    }
    // Destroying the back end ends its voices. A later call to backend() would create a silent
    // one.
    s.backend.reset();
}

void AudioSystem::update(float unscaledDt) {
    auto& s = state();
    AudioBackend& b = backend();
    // Goes before the sources because the OpenAL back end blends a source's position toward the
    // last listener position it was given.
    pushListener();
    double dt = std::max(0.0f, unscaledDt);
    // A snapshot: nothing here calls game code, but a source may drop itself when it ends.
    auto sources = s.sources;
    for (AudioSource* src : sources) {
        src->advance(dt);
    }
    // Comes last so that a clip released by a voice that ended in this frame can have its buffer
    // freed in the same frame.
    b.endFrame();
}

bool AudioSystem::isSilent() {
    return backendName() == "silent";
}

std::string_view AudioSystem::backendName() {
    return backend().name();
}

int AudioSystem::activeVoiceCount() {
    return backend().activeVoiceCount();
}

float AudioSystem::masterVolume() {
    return state().masterVolume;
}

void AudioSystem::setMasterVolume(float volume) {
    state().masterVolume = std::clamp(volume, 0.0f, 1.0f);
    pushListener();
}

bool AudioSystem::groupMuted(AudioGroup group) {
    return group == AudioGroup::Music ? state().musicMuted : state().effectsMuted;
}

void AudioSystem::setGroupMuted(AudioGroup group, bool muted) {
    auto& s = state();
    (group == AudioGroup::Music ? s.musicMuted : s.effectsMuted) = muted;
    if (!muted) {
        return; // the next update starts the voices again
    }
    // Only voices are dropped. The sources stay listed and keep advancing, so after unmuting they
    // are heard from where their clocks have got to.
    for (AudioSource* src : s.sources) {
        if (src->group() == group) {
            src->silenceVoices();
        }
    }
}

void AudioSystem::addSource(AudioSource& src) {
    auto& list = state().sources;
    if (std::find(list.begin(), list.end(), &src) == list.end()) {
        list.push_back(&src);
    }
}

void AudioSystem::removeSource(AudioSource& src) {
    eraseOne(state().sources, &src);
}

void AudioSystem::addListener(AudioListener& l) {
    auto& list = state().listeners;
    // Erasing first moves a listener that is added again to the back, where pushListener looks.
    // When that one is removed, the one enabled before it takes over.
    eraseOne(list, &l);
    list.push_back(&l);
    pushListener();
}

void AudioSystem::removeListener(AudioListener& l) {
    eraseOne(state().listeners, &l);
    pushListener();
}

void AudioSystem::pushListener() {
    auto& s = state();
    ListenerPose pose;
    if (!s.listeners.empty()) {
        const Transform& t = s.listeners.back()->transform();
        pose.position = t.position();
        pose.forward = t.forward();
        pose.up = t.up();
    }
    // Master volume travels as listener gain, so it scales all voices without updating each one.
    pose.gain = s.masterVolume;
    backend().setListener(pose);
}

} // namespace jobsite

/*
 * Runs the playback clock for a main clip and its one-shots and mirrors them onto back-end voices.
 * play and playOneShot create a Voice and ask the back end to render it; an id of 0 means it is
 * not rendered, and advance, called from AudioSystem::update, moves the time on and asks again.
 * Setters that affect the sound send new parameters through pushParams. Whether something is
 * playing is decided from this state alone, so muting or swapping the back end clears ids but
 * leaves clips and times as they were.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace jobsite {
namespace {
// The OpenAL back end clamps to the same value; if the two differed, the clock here would drift
// away from what is heard.
constexpr float kMaxPitch = 4.0f;
}

const std::vector<std::pair<std::string_view, int>>& enumNames(AudioGroup) {
    static const std::vector<std::pair<std::string_view, int>> names{{"Effects", 0}, {"Music", 1}};
    return names;
}

void AudioSource::setGroup(AudioGroup group) {
    group_ = group;
    // Moving to a muted group drops the voices at once. Moving to an audible one needs nothing
    // here, since advance starts voices that have no id.
    if (AudioSystem::groupMuted(group_)) {
        silenceVoices();
    }
}

void AudioSource::silenceVoices() {
    stopVoice(main_);
    for (Voice& v : oneShots_) {
        stopVoice(v);
    }
}

void AudioSource::describe(Describe& d) {
    d.field("clip", clip_);
    d.field("volume", volume_);
    d.field("pitch", pitch_);
    d.field("loop", loop_);
    d.field("playOnAwake", playOnAwake_);
    d.field("spatialBlend", spatialBlend_);
    d.field("minDistance", minDistance_);
    d.field("maxDistance", maxDistance_);
    d.field("group", group_);
    // State, for dumps; written back by the source itself, so content setting them is moot.
    d.field("isPlaying", isPlayingField_);
    d.field("playCount", playCount_);
}

void AudioSource::onEnable() {
    // Registration comes before play() because only registered sources are advanced and told when
    // the back end changes.
    if (!registered_) {
        AudioSystem::addSource(*this);
        registered_ = true;
    }
    if (playOnAwake_ && clip_) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
    if (registered_) {
        AudioSystem::removeSource(*this);
        registered_ = false;
    }
}

void AudioSource::onDestroy() {
    onDisable();
}

float AudioSource::effectivePitch() const {
    // A pitch of 6 plays at 4 and -1 plays at 0, which holds the clock still while the clip still
    // counts as playing. NaN or infinity plays at normal speed, so it cannot get into the clock.
    return std::isfinite(pitch_) ? std::clamp(pitch_, 0.0f, kMaxPitch) : 1.0f;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == clip_) {
        return;
    }
    // The new clip does not start by itself; it waits for play(). Until then time() returns 0,
    // because it looks at mainActive_ first.
    if (mainActive_) {
        stopVoice(main_);
        mainActive_ = false;
        paused_ = false;
    }
    clip_ = std::move(clip);
    refreshPlayingField();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    pushParams();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    pushParams();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    pushParams();
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    pushParams();
}

void AudioSource::setMinDistance(float metres) {
    minDistance_ = std::max(0.0f, metres);
    pushParams();
}

void AudioSource::setMaxDistance(float metres) {
    maxDistance_ = std::max(0.0f, metres);
    pushParams();
}

void AudioSource::play() {
    if (!clip_) {
        return;
    }
    if (!isActiveAndEnabled()) {
        logLine("audio: cannot play a disabled audio source: " + path());
        return;
    }
    // The old voice has to go before main_ is overwritten, or its id would be lost and nothing
    // could stop it. This also frees its slot for the restart.
    stopVoice(main_);
    main_ = Voice{clip_, 0.0, 1.0f, 0};
    mainActive_ = true;
    paused_ = false;
    ++playCount_;
    startVoice(main_, true);
    refreshPlayingField();
}

void AudioSource::stop() {
    if (mainActive_) {
        stopVoice(main_);
    }
    for (Voice& v : oneShots_) {
        stopVoice(v);
    }
    oneShots_.clear();
    mainActive_ = false;
    paused_ = false;
    main_ = Voice{};
    refreshPlayingField();
}

void AudioSource::pause() {
    if (mainActive_ && !paused_) {
        paused_ = true;
        if (main_.id) {
            AudioSystem::backend().pauseVoice(main_.id, true);
        }
        refreshPlayingField();
    }
}

void AudioSource::unPause() {
    if (mainActive_ && paused_) {
        paused_ = false;
        if (main_.id) {
            AudioSystem::backend().pauseVoice(main_.id, false);
        }
        refreshPlayingField();
    }
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        logLine("audio: playOneShot without a clip: " + path());
        return;
    }
    if (!isActiveAndEnabled()) {
        logLine("audio: cannot play a disabled audio source: " + path());
        return;
    }
    // Each call adds its own voice, so the same clip can overlap itself. A negative scale becomes
    // 0, while one above 1 is kept.
    oneShots_.push_back(Voice{clip, 0.0, std::max(0.0f, volumeScale), 0});
    ++playCount_;
    startVoice(oneShots_.back(), false);
    refreshPlayingField();
}

bool AudioSource::isPlaying() const {
    // A paused main clip with a one-shot still running counts as playing.
    return (mainActive_ && !paused_) || !oneShots_.empty();
}

float AudioSource::time() const {
    return mainActive_ ? static_cast<float>(main_.time) : 0.0f;
}

VoiceParams AudioSource::paramsFor(const Voice& v, bool isMain) const {
    VoiceParams p;
    p.gain = volume_ * v.volumeScale;
    p.pitch = effectivePitch();
    p.loop = isMain && loop_;
    p.spatialBlend = spatialBlend_;
    p.position = transform().position();
    p.minDistance = minDistance_;
    p.maxDistance = maxDistance_;
    return p;
}

void AudioSource::startVoice(Voice& v, bool isMain) {
    // Leaves the id at 0, so advance keeps trying until the group is audible.
    if (AudioSystem::groupMuted(group_)) {
        return;
    }
    v.id =
        AudioSystem::backend().startVoice(v.clip, paramsFor(v, isMain), static_cast<float>(v.time));
    // A main clip paused while it had no voice gets one at its held position and is paused again
    // straight away, so unPause has something to resume.
    if (v.id && isMain && paused_) {
        AudioSystem::backend().pauseVoice(v.id, true);
    }
}

void AudioSource::stopVoice(Voice& v) {
    if (v.id) {
        AudioSystem::backend().stopVoice(v.id);
        v.id = 0;
    }
}

void AudioSource::pushParams() {
    AudioBackend& b = AudioSystem::backend();
    if (mainActive_ && main_.id) {
        b.updateVoice(main_.id, paramsFor(main_, true));
    }
    for (const Voice& v : oneShots_) {
        if (v.id) {
            b.updateVoice(v.id, paramsFor(v, false));
        }
    }
}

// The order matters: move the clocks, end finished clips, start voices that lack an id, then send
// parameters. A voice refused at 0 s and accepted 0.2 s later at pitch 1 therefore starts 0.2 s
// into its clip.
void AudioSource::advance(double dt) {
    double step = dt * effectivePitch();
    if (mainActive_ && !paused_) {
        double length = main_.clip->length();
        main_.time += step;
        if (main_.time >= length) {
            // A 3 s loop at 2.5 s that steps by 1 s lands on 0.5 s. The length check keeps fmod
            // from dividing by zero; an empty looping clip simply ends.
            if (loop_ && length > 0) {
                main_.time = std::fmod(main_.time, length);
            } else {
                stopVoice(main_);
                main_ = Voice{};
                mainActive_ = false;
            }
        }
    }
    // One-shots move on even while the main clip is paused.
    for (Voice& v : oneShots_) {
        v.time += step;
        if (v.time >= v.clip->length()) {
            stopVoice(v);
            // An empty clip marks the entry as finished; it is erased after the loop, so the
            // vector does not change while being walked.
            v.clip.reset();
        }
    }
    std::erase_if(oneShots_, [](const Voice& v) { return !v.clip; });

    // Voices the back end could not take before (a full pool, a new back end) get another go.
    if (mainActive_ && !main_.id) {
        startVoice(main_, true);
    }
    for (Voice& v : oneShots_) {
        if (!v.id) {
            startVoice(v, false);
        }
    }
    // Runs each frame because paramsFor reads the transform, and movement reaches the voices no
    // other way.
    pushParams();
    refreshPlayingField();
}

// Makes no back-end calls: the ids mean nothing to the next back end, and a cleared id is what
// makes advance start the voice again.
void AudioSource::forgetVoices() {
    main_.id = 0;
    for (Voice& v : oneShots_) {
        v.id = 0;
    }
}

void AudioSource::refreshPlayingField() {
    isPlayingField_ = isPlaying();
}

} // namespace jobsite

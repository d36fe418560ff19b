/*
 * Renders voices through a fixed pool of OpenAL sources. open acquires the device, the context and
 * as many sources as it can get; startVoice attaches a clip's cached buffer to a free slot and
 * returns an id, which later calls look up through slotOf. A slot stays taken until stopVoice,
 * even if OpenAL has already played the clip to its end, so the caller's clock decides when it is
 * free. Buffers are shared by clip serial and freed in endFrame once nobody holds the clip.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace jobsite {
namespace {

constexpr int kPoolSize = 64; // voices heard at once; more queue until one frees up
constexpr float kMaxPitch = 4.0f;

// Our frame is left-handed (z forward), OpenAL's right-handed (-z forward): negate z.
void toAl(Vec3 v, ALfloat out[3]) {
    // (1, 2, 3) becomes (1, 2, -3). Positions and directions both have to go through here, or left
    // and right or front and back would disagree.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

struct Slot {
    ALuint source = 0;
    VoiceId voice = 0;                     // 0 = free
    std::shared_ptr<const AudioClip> clip; // keeps the buffer's clip alive while attached
};

// Holds the clip weakly, so the cache does not keep it alive and endFrame can tell when it is
// gone.
struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

} // namespace

struct OpenAlAudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Slot> slots;
    std::unordered_map<VoiceId, std::size_t> slotOf;
    std::unordered_map<uint64_t, Buffer> buffers; // by clip serial
    VoiceId nextVoice = 1;
    Vec3 listenerPosition{0};
    bool warnedFull = false;

    // Returns the clip's buffer, making it on first use, or 0 if OpenAL refuses. A failure is not
    // cached, so the next request tries again.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip->serial());
        if (it != buffers.end()) {
            return it->second.buffer;
        }
        // Clears any earlier error, so the check below reports only on these calls.
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const auto& data = clip->data();
        // The size is in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes.
        alBufferData(b, format, data.data(), static_cast<ALsizei>(data.size() * sizeof(int16_t)),
                     clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            logLine("audio: cannot make a buffer for " + clip->name());
            return 0;
        }
        buffers.emplace(clip->serial(), Buffer{clip, b});
        return b;
    }

    // Returns null for an id that was stopped or never given out, which turns calls with old ids
    // into no-ops. The pointer stays valid because the slots vector does not change size after
    // open.
    Slot* slotFor(VoiceId voice) {
        auto it = slotOf.find(voice);
        return it == slotOf.end() ? nullptr : &slots[it->second];
    }

    // Both branches set the relative flag, position and roll-off, so a voice can switch between 2D
    // and 3D, or a slot be reused, without keeping the other mode's values.
    void apply(ALuint s, const VoiceParams& p) {
        alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
        alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.0f, kMaxPitch));
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        if (p.spatialBlend <= 0.0f) {
            // Plain 2D: pinned to the listener, no fall-off.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
        } else {
            // A partial blend pulls the apparent position toward the listener.
            float blend = std::min(p.spatialBlend, 1.0f);
            // With the listener at x = 0, a source at x = 8 and a blend of 0.25, the sound comes
            // from x = 2, so it is both more central and less faded.
            Vec3 at = listenerPosition + (p.position - listenerPosition) * blend;
            ALfloat v[3];
            toAl(at, v);
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(s, AL_POSITION, v);
            alSourcef(s, AL_ROLLOFF_FACTOR, 1);
            // With roll-off 1 the clamped inverse model gives a gain of minDistance / distance: a
            // minimum of 2 m heard from 8 m gives 0.25. The floor keeps the reference distance
            // above zero.
            alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
            // The far limit may not lie inside the near one: a minimum of 10 with a maximum of 5
            // uses 10 for both.
            alSourcef(s, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        }
    }
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // From here on, each failure releases what was acquired so far, with the context going before
    // its device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Starts from a clean error state, so the first check in the loop is about its own source.
    alGetError();
    for (int i = 0; i < kPoolSize; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            break; // the device allows fewer; use what we got
        }
        impl->slots.push_back(Slot{s, 0, nullptr});
    }
    if (impl->slots.empty()) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlAudioBackend>(std::move(impl));
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Sources are stopped and detached first because OpenAL will not delete a buffer that is still
    // attached. The context must stay current until the buffers are gone, and the device closes
    // last.
    for (Slot& s : impl_->slots) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
    }
    for (auto& [serial, b] : impl_->buffers) {
        alDeleteBuffers(1, &b.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

VoiceId OpenAlAudioBackend::startVoice(const std::shared_ptr<const AudioClip>& clip,
                                       const VoiceParams& params, float offsetSeconds) {
    auto free = std::find_if(impl_->slots.begin(), impl_->slots.end(),
                             [](const Slot& s) { return s.voice == 0; });
    if (free == impl_->slots.end()) {
        if (!impl_->warnedFull) {
            logLine("audio: all " + std::to_string(impl_->slots.size()) +
                    " voices busy; a sound waits for a free one");
            // Logged once per shortage, since waiting sources ask again every frame; stopVoice
            // resets the flag.
            impl_->warnedFull = true;
        }
        return 0;
    }
    // Fetched before the slot is claimed, so a failure leaves the slot free.
    ALuint buffer = impl_->bufferFor(clip);
    if (buffer == 0) {
        return 0;
    }
    ALuint s = free->source;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    impl_->apply(s, params);
    // The offset applies to the attached buffer, so it is set after AL_BUFFER and before playback
    // starts.
    alSourcef(s, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
    alSourcePlay(s);
    VoiceId id = impl_->nextVoice++;
    // The counter wraps to 0 after the largest id, and 0 means no voice, so it is skipped.
    if (impl_->nextVoice == 0) {
        impl_->nextVoice = 1;
    }
    free->voice = id;
    free->clip = clip;
    impl_->slotOf[id] = static_cast<std::size_t>(free - impl_->slots.begin());
    return id;
}

void OpenAlAudioBackend::updateVoice(VoiceId voice, const VoiceParams& params) {
    if (Slot* s = impl_->slotFor(voice)) {
        impl_->apply(s->source, params);
    }
}

void OpenAlAudioBackend::pauseVoice(VoiceId voice, bool paused) {
    if (Slot* s = impl_->slotFor(voice)) {
        if (paused) {
            alSourcePause(s->source);
        } else {
            // Resumes a paused source from where it stopped. On one that is already playing it
            // would start over, so callers must unpause only what they paused.
            alSourcePlay(s->source);
        }
    }
}

void OpenAlAudioBackend::stopVoice(VoiceId voice) {
    if (Slot* s = impl_->slotFor(voice)) {
        alSourceStop(s->source);
        // Detaching the buffer and releasing the clip lets endFrame delete the buffer if this was
        // the last holder.
        alSourcei(s->source, AL_BUFFER, 0);
        s->voice = 0;
        s->clip.reset();
        impl_->slotOf.erase(voice);
        impl_->warnedFull = false;
    }
}

void OpenAlAudioBackend::setListener(const ListenerPose& pose) {
    // Kept in the game's frame, without the z flip, because apply blends in that frame before
    // converting.
    impl_->listenerPosition = pose.position;
    ALfloat p[3];
    toAl(pose.position, p);
    // OpenAL expects forward and up as six floats in a row.
    ALfloat orientation[6];
    toAl(pose.forward, orientation);
    toAl(pose.up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.0f, pose.gain));
}

void OpenAlAudioBackend::endFrame() {
    // Free buffers of clips that nobody holds; a clip still attached to a slot is held by it.
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            // erase returns the next entry, so the loop advances by itself only when it keeps one.
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

int OpenAlAudioBackend::activeVoiceCount() const {
    // Counts slots in use, so paused voices are included.
    return static_cast<int>(impl_->slotOf.size());
}

} // namespace jobsite

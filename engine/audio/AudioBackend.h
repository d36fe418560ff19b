#pragma once
// What a sound output must provide. AudioSource keeps the state the game reads (playing, time,
// play count); a back end only renders voices, so the silent one and OpenAL agree on every
// value a test or a behaviour can see. Positions and directions are in the game's left-handed
// frame; each back end converts them itself.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace jobsite {

class AudioClip;

using VoiceId = uint32_t; // 0 = no voice

struct VoiceParams {
    float gain = 1;  // linear, source volume x one-shot scale
    float pitch = 1; // playback rate, >= 0
    bool loop = false;
    float spatialBlend = 0;  // 0 = plain 2D, 1 = fully positioned
    Vec3 position{0};        // world, metres
    float minDistance = 1;   // metres; full volume inside
    float maxDistance = 500; // metres; no further fall-off beyond
};

struct ListenerPose {
    Vec3 position{0};
    Vec3 forward = math::kForward;
    Vec3 up = math::kUp;
    float gain = 1; // master volume
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Starts `clip` at `offsetSeconds` into it; 0 when no voice is free (the source's state
    // goes on regardless and asks again next frame).
    virtual VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip,
                               const VoiceParams& params, float offsetSeconds) = 0;
    virtual void updateVoice(VoiceId voice, const VoiceParams& params) = 0;
    virtual void pauseVoice(VoiceId voice, bool paused) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void setListener(const ListenerPose& pose) = 0;
    // Once per frame after the voices were updated: housekeeping such as freeing buffers of
    // clips nobody holds any more.
    virtual void endFrame() {}
    virtual int activeVoiceCount() const = 0;
};

} // namespace jobsite

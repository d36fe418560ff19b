#pragma once
// The back end with no device: headless runs, tests, and machines where no device opens. It
// hands out voice ids and remembers what each voice was last told, nothing more.
#include "engine/audio/AudioBackend.h"

#include <unordered_map>

namespace jobsite {

class SilentAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "silent"; }
    VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                       float offsetSeconds) override;
    void updateVoice(VoiceId voice, const VoiceParams& params) override;
    void pauseVoice(VoiceId, bool) override {}
    void stopVoice(VoiceId voice) override;
    void setListener(const ListenerPose& pose) override { listener_ = pose; }
    int activeVoiceCount() const override { return static_cast<int>(voices_.size()); }

    const ListenerPose& listener() const { return listener_; }
    // What a voice was last told; null for an unknown or stopped voice.
    const VoiceParams* voice(VoiceId id) const;
    const std::unordered_map<VoiceId, VoiceParams>& voices() const { return voices_; }

private:
    std::unordered_map<VoiceId, VoiceParams> voices_;
    VoiceId nextId_ = 1;
    ListenerPose listener_;
};

} // namespace jobsite

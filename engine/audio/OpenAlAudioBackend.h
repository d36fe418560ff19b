#pragma once
// Sound through OpenAL Soft: a fixed pool of sources, one buffer per clip. The only place that
// knows OpenAL's right-handed frame.
#include "engine/audio/AudioBackend.h"

#include <memory>

namespace jobsite {

class OpenAlAudioBackend : public AudioBackend {
public:
    // Opens the default device; null when there is none (OpenAL never falls back by itself).
    static std::unique_ptr<OpenAlAudioBackend> open();
    ~OpenAlAudioBackend() override;

    std::string_view name() const override { return "openal"; }
    VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                       float offsetSeconds) override;
    void updateVoice(VoiceId voice, const VoiceParams& params) override;
    void pauseVoice(VoiceId voice, bool paused) override;
    void stopVoice(VoiceId voice) override;
    void setListener(const ListenerPose& pose) override;
    void endFrame() override;
    int activeVoiceCount() const override;

    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace jobsite

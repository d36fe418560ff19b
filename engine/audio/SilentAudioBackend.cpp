/*
 * Keeps a map from voice id to the parameters last given, so a caller can read back what it asked
 * for; an entry lives from startVoice until stopVoice.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace jobsite {

VoiceId SilentAudioBackend::startVoice(const std::shared_ptr<const AudioClip>&,
                                       const VoiceParams& params, float) {
    VoiceId id = nextId_++;
    // Zero is skipped when the counter wraps round, so startVoice never hands it out.
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    voices_[id] = params;
    return id;
}

void SilentAudioBackend::updateVoice(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second = params;
    }
}

void SilentAudioBackend::stopVoice(VoiceId voice) {
    voices_.erase(voice);
}

const VoiceParams* SilentAudioBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

} // namespace jobsite

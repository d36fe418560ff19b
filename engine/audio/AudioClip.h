#pragma once
// A sound: 16-bit PCM samples, mono or stereo, read from a WAV file under content/ or made in
// code. Clips are shared (std::shared_ptr) between sources and never change once made, so a
// back end may keep one buffer per clip for the clip's whole life.
#include "engine/content/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jobsite {

class AudioClip : public Asset {
public:
    static constexpr std::string_view kAssetType = "AudioClip";

    // Reads a RIFF/WAVE file (PCM or extensible PCM, 16-bit, 1 or 2 channels). Throws
    // ContentError naming the path and what is wrong; never reads past the bytes it has.
    static std::shared_ptr<AudioClip> loadWav(const std::string& path);
    static std::shared_ptr<AudioClip> fromWavBytes(std::span<const uint8_t> bytes,
                                                   std::string path);
    // Interleaved samples, frames x channels; for clips made in code and tests.
    static std::shared_ptr<AudioClip> fromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequencyHz, std::string name);

    float length() const;                        // seconds
    int frequency() const { return frequency_; } // sample frames per second
    int channels() const { return channels_; }
    int samples() const { return frames_; }                    // sample frames (per channel)
    const std::vector<int16_t>& data() const { return data_; } // interleaved
    const std::string& name() const { return name_; }
    // Unique over the process; back ends key their buffers on it (addresses get reused).
    uint64_t serial() const { return serial_; }

    AudioClip(std::vector<int16_t> interleaved, int channels, int frequencyHz, std::string name);

private:
    std::vector<int16_t> data_;
    int channels_;
    int frequency_;
    int frames_;
    std::string name_;
    uint64_t serial_;
};

} // namespace jobsite

/*
 * Turns WAV bytes or ready-made samples into clips. loadWav reads the whole file into memory and
 * passes it to fromWavBytes, which walks the RIFF chunks, has parseFormat check the format, and
 * copies the sample bytes into 16-bit values. Content it rejects leaves as a ContentError that
 * starts with the path. Each route ends in the constructor, which works out the frame count and
 * draws the serial number.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Errors.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace jobsite {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxFrequencyHz = 384000;

// Atomic, so clips made on different threads still get different serials; the first clip gets 1.
std::atomic<uint64_t> nextSerial{1};

// Little-endian reads from a span that has already been bounds-checked by the caller.
uint16_t read16(std::span<const uint8_t> b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t read32(std::span<const uint8_t> b, std::size_t at) {
    // Each byte is widened to unsigned before the shift, because a promoted int shifted by 24
    // could run into the sign bit.
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
bool tagIs(std::span<const uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw ContentError(path + ": not a usable WAV file: " + why);
}

struct Format {
    int channels = 0;
    int frequency = 0;
};

// Accepts only what the copy loop in fromWavBytes can read: PCM, 16-bit, one or two channels,
// tightly packed frames.
Format parseFormat(std::span<const uint8_t> chunk, const std::string& path) {
    if (chunk.size() < 16) {
        fail(path, "format chunk too short");
    }
    uint16_t tag = read16(chunk, 0);
    if (tag == kFormatExtensible) {
        // The first two bytes of the sub-format GUID hold the plain format tag.
        if (chunk.size() < 40 || read16(chunk, 16) < 22) {
            fail(path, "extensible format chunk too short");
        }
        // The extensible layout puts 16 basic bytes, a 2-byte extension size, 2 bytes of valid
        // bits and a 4-byte channel mask before the GUID, hence offset 24.
        tag = read16(chunk, 24);
    }
    if (tag != kFormatPcm) {
        fail(path, "format " + std::to_string(tag) + " is not PCM");
    }
    Format f;
    f.channels = read16(chunk, 2);
    uint32_t rate = read32(chunk, 4);
    uint16_t blockAlign = read16(chunk, 12);
    uint16_t bits = read16(chunk, 14);
    if (f.channels != 1 && f.channels != 2) {
        fail(path, std::to_string(f.channels) + " channels (1 or 2 supported)");
    }
    if (bits != 16) {
        fail(path, std::to_string(bits) + "-bit samples (16-bit supported)");
    }
    // Zero would make length() divide by zero, and the upper limit keeps the later cast to int in
    // range.
    if (rate == 0 || rate > kMaxFrequencyHz) {
        fail(path, "sample rate " + std::to_string(rate));
    }
    // One frame must be 2 bytes for mono or 4 for stereo; with padding in between, the copy loop
    // would read the wrong samples.
    if (blockAlign != f.channels * 2) {
        fail(path, "block size " + std::to_string(blockAlign));
    }
    f.frequency = static_cast<int>(rate);
    return f;
}

} // namespace

// The initialisers run in the header's declaration order, so data_ and channels_ are ready when
// frames_ is computed from them. Keep that order when adding fields.
AudioClip::AudioClip(std::vector<int16_t> interleaved, int channels, int frequencyHz,
                     std::string name)
    : data_(std::move(interleaved))
    , channels_(channels < 1 ? 1 : channels)
    , frequency_(frequencyHz < 1 ? 1 : frequencyHz)
    , frames_(static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)))
    , name_(std::move(name))
    , serial_(nextSerial.fetch_add(1)) {
    // Drops an incomplete last frame: 7 stereo samples give 3 frames, so 6 samples stay.
    data_.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames_) / frequency_);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequencyHz, std::string name) {
    return std::make_shared<AudioClip>(std::move(interleaved), channels, frequencyHz,
                                       std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(path + ": cannot open the sound file");
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw ContentError(path + ": cannot read the sound file");
    }
    return fromWavBytes(bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::fromWavBytes(std::span<const uint8_t> bytes,
                                                   std::string path) {
    if (bytes.size() < 12) {
        fail(path, "shorter than a RIFF header");
    }
    if (!tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        fail(path, "no RIFF/WAVE header");
    }
    // The RIFF size field is often wrong in files written by streaming tools; trust the bytes.
    std::optional<Format> format;
    std::span<const uint8_t> samples;
    bool haveData = false;
    std::size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (at + 8 <= bytes.size()) {
        uint32_t size = read32(bytes, at + 4);
        std::size_t body = at + 8;
        // Compares by subtraction because body + size could wrap where size_t is 32 bits; the loop
        // condition already ensures body is within the file.
        if (size > bytes.size() - body) {
            fail(path, "chunk '" + std::string(reinterpret_cast<const char*>(&bytes[at]), 4) +
                           "' runs past the end of the file");
        }
        auto chunk = bytes.subspan(body, size);
        // Other chunk types are skipped. The data chunk is only remembered as a view here, so it
        // may come before the format chunk; if a chunk repeats, the last one counts.
        if (tagIs(bytes, at, "fmt ")) {
            format = parseFormat(chunk, path);
        } else if (tagIs(bytes, at, "data")) {
            samples = chunk;
            haveData = true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    if (!format) {
        fail(path, "no format chunk");
    }
    if (!haveData) {
        fail(path, "no data chunk");
    }
    std::size_t frameBytes = static_cast<std::size_t>(format->channels) * 2;
    // Rounds down to whole frames: 10 bytes of stereo give 2 frames, and the last 2 bytes are left
    // out.
    std::size_t frames = samples.size() / frameBytes;
    if (frames == 0) {
        fail(path, "no samples");
    }
    std::vector<int16_t> data(frames * static_cast<std::size_t>(format->channels));
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Reading byte by byte works whatever the host's byte order or the data's alignment; the
        // cast keeps the bits, so 0xFFFF becomes -1.
        data[i] = static_cast<int16_t>(read16(samples, i * 2));
    }
    return std::make_shared<AudioClip>(std::move(data), format->channels, format->frequency,
                                       std::move(path));
}

} // namespace jobsite

/*
 * Checks that WAV data becomes a clip of 16-bit samples, or is refused with a ContentError that
 * names the source and the cause. The shipped sounds are read from disk, while the other cases are
 * built in memory by makeWav from a WavShape. The shape's defaults give a valid file, so a case
 * sets just the fields it is about. Broken input comes from a changed shape, from cutting a good
 * file short, or from a fixed pseudo-random pattern.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Errors.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite {
namespace {

std::string soundPath(const std::string& name) {
    return std::string(JOBSITE_CONTENT_DIR) + "/sounds/" + name + ".wav";
}

// Low byte first, as RIFF stores numbers, whatever the host's byte order: 0x1234 is appended as 34
// 12.
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x12345678 is appended as 78 56 34 12.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v & 0xFFFF));
    put16(b, static_cast<uint16_t>(v >> 16));
}
// Appends four characters and no terminator. A tag must have at least four, which is why "fmt "
// carries a trailing space.
void putTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(tag[i]));
    }
}

struct WavShape {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint32_t frames = 100;
    bool extensible = false;
    bool junkChunk = false; // an unknown chunk before the data, odd-sized
};

// Writes the RIFF header, the format chunk, an optional extra chunk and the samples. With the
// defaults that is 12 + 24 + 8 + 200 = 244 bytes, and the truncation cases below count on these
// offsets.
std::vector<uint8_t> makeWav(const WavShape& s) {
    std::vector<uint8_t> b;
    putTag(b, "RIFF");
    put32(b, 0); // patched below
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    // Bytes in one frame over all channels: 2 channels of 16 bits give 4.
    uint16_t block = static_cast<uint16_t>(s.channels * s.bits / 8);
    // The extensible form adds 24 bytes to the plain 16: a two-byte length and the 22 bytes it
    // announces.
    put32(b, s.extensible ? 40 : 16);
    // 0xFFFE only says that the real format tag follows in the extension, so a reader has to look
    // there to tell PCM from float.
    put16(b, s.extensible ? 0xFFFE : s.format);
    put16(b, s.channels);
    put32(b, s.rate);
    put32(b, s.rate * block);
    put16(b, block);
    put16(b, s.bits);
    if (s.extensible) {
        put16(b, 22);
        put16(b, s.bits);
        // Speaker mask: 3 is front left plus front right, 4 is front centre.
        put32(b, s.channels == 2 ? 3 : 4);
        put16(b, s.format); // the GUID's leading format tag
        static const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), rest, rest + 14);
    }
    if (s.junkChunk) {
        putTag(b, "LIST");
        // The size says 3 but four bytes follow, since RIFF pads an odd chunk to an even length
        // without counting the pad. A reader that steps on by 3 would miss the data tag.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    putTag(b, "data");
    uint32_t bytes = s.frames * block;
    put32(b, bytes);
    // A rising ramp from -300 in steps of 7, so a value tells its own position. The unsigned sum
    // wraps below zero and the cast to int16_t brings back -300, -293 and so on.
    for (uint32_t i = 0; i < bytes / 2; ++i) {
        put16(b, static_cast<uint16_t>(static_cast<int16_t>(i * 7 - 300)));
    }
    // The RIFF size leaves out its own tag and size field: 244 bytes in all give 236. It is known
    // only once everything is appended, hence the patch.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

TEST(AudioClip, ReadsEveryGeneratedClip) {
    struct Row {
        const char* name;
        float maxSeconds;
    };
    const Row rows[] = {
        {"engine_loop", 2.5f},    {"engine_start", 2.5f},    {"engine_stop", 2.5f},
        {"horn", 2.0f},           {"indicator_tick", 1.0f},  {"door_open", 1.0f},
        {"door_close", 1.0f},     {"suspension_hiss", 2.0f}, {"suspension_stop", 1.0f},
        {"coupling_clank", 1.5f}, {"elevator_hum", 2.5f},    {"hydraulics", 2.5f},
        {"ui_click", 0.2f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto clip = AudioClip::loadWav(soundPath(row.name));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->samples(), 0);
        EXPECT_FLOAT_EQ(clip->length(), clip->samples() / 44100.0f);
        EXPECT_LE(clip->length(), row.maxSeconds);
        // Holds because these clips are mono; with two channels data() has two values for each
        // sample counted.
        EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples()));
        // Never clipped: the generator leaves headroom.
        int peak = 0;
        for (int16_t v : clip->data()) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        EXPECT_LT(peak, 32000);
        // The lower bound catches a clip that loads but is nearly silent.
        EXPECT_GT(peak, 3000);
    }
}

TEST(AudioClip, ReadsStereoExtensibleAndSkipsUnknownChunks) {
    WavShape shape;
    shape.channels = 2;
    shape.rate = 22050;
    shape.frames = 441;
    shape.extensible = true;
    shape.junkChunk = true;
    auto bytes = makeWav(shape);
    auto clip = AudioClip::fromWavBytes(bytes, "stereo.wav");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // samples() counts frames, not single values: 441 frames at 22050 Hz last 0.02 s.
    EXPECT_EQ(clip->samples(), 441);
    EXPECT_NEAR(clip->length(), 0.02f, 1e-6f);
    // The channels are interleaved, so these are the two values of the first frame. They also show
    // that reading began exactly at the data, past the padded extra chunk.
    EXPECT_EQ(clip->data()[0], -300);
    EXPECT_EQ(clip->data()[1], -293);
}

TEST(AudioClip, RejectsBrokenFilesWithAnError) {
    auto good = makeWav({});
    // Cuts the bytes but leaves the sizes written in the headers as they were, so these no longer
    // match. n must not exceed the size of the good file.
    auto truncated = [&](std::size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + n);
    };
    auto with = [](auto change) {
        WavShape s;
        change(s);
        return makeWav(s);
    };
    std::vector<uint8_t> garbage(4096);
    // A multiplicative pattern instead of a random generator, so the same bytes are tested on
    // every run.
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    }
    std::vector<uint8_t> riffGarbage = garbage;
    // The length is given because the literal holds zero bytes, at which a string copy would stop.
    std::memcpy(riffGarbage.data(), "RIFF\x10\x00\x00\x00WAVE", 12);
    struct Row {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The cuts follow the layout of the default file: 12 ends the RIFF header, 30 falls inside the
    // format chunk, 36 ends that chunk, and size - 11 loses the last 11 of the 200 sample bytes.
    const Row rows[] = {
        {"empty", {}, "shorter than a RIFF header"},
        {"truncated RIFF header", truncated(10), "shorter than a RIFF header"},
        {"truncated format chunk", truncated(30), "runs past the end"},
        {"header only", truncated(12), "no format chunk"},
        {"truncated data", truncated(good.size() - 11), "runs past the end"},
        {"no data chunk", truncated(36), "no data chunk"},
        {"8-bit", with([](WavShape& s) { s.bits = 8; }), "8-bit"},
        {"float samples", with([](WavShape& s) { s.format = 3; }), "not PCM"},
        {"extensible float", with([](WavShape& s) { s.format = 3, s.extensible = true; }),
         "not PCM"},
        {"three channels", with([](WavShape& s) { s.channels = 3; }), "3 channels"},
        {"zero rate", with([](WavShape& s) { s.rate = 0; }), "sample rate"},
        {"no samples", with([](WavShape& s) { s.frames = 0; }), "no samples"},
        {"garbage", garbage, "no RIFF/WAVE header"},
        {"garbage after a RIFF header", riffGarbage, "WAV"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        try {
            AudioClip::fromWavBytes(row.bytes, "broken.wav");
            // Records the failure without leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("broken.wav"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClip, MissingFileIsAnError) {
    EXPECT_THROW(AudioClip::loadWav(soundPath("no_such_sound")), ContentError);
}

} // namespace
} // namespace jobsite

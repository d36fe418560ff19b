#include "engine/input/SdlInput.h"

#include "engine/input/LookDelta.h"

#include <gtest/gtest.h>
#include <optional>

namespace jobsite {
namespace {

// SDL's own numbers, written out: its header is private to the input module.
constexpr int32_t kSdlkLeft = 0x40000050;
// For keys that print no character, SDL's keycode is the scancode with bit 30 set: 0x60 is 96, the
// same as kScancodeKp8.
constexpr int32_t kSdlkKp8 = 0x40000060;
constexpr int32_t kSdlkUp = 0x40000052;
constexpr int32_t kSdlkF1 = 0x4000003A;
constexpr int32_t kSdlkLShift = 0x400000E1;
constexpr int32_t kCyrillicEf = 0x0444; // the key at A's place on a Russian layout
constexpr int kScancodeA = 4;
constexpr int kScancode1 = 30;
constexpr int kScancodeLeft = 80;
constexpr int kScancodeKp8 = 96;
constexpr int kScancodeUp = 82;
constexpr int kScancodeF1 = 58;
constexpr int kScancodeLShift = 225;
constexpr int kScancodeQ = 20;

TEST(SdlInput, TranslatesKeys) {
    struct Row {
        const char* label;
        int32_t keycode;
        int scancode;
        std::optional<KeyCode> key;
    };
    // The keycode wins for letters, so 'q' at A's place gives Q; a keycode with no match falls
    // back to the place. The keypad goes the other way: with Num Lock off, keypad 8 sends the
    // keycode of the up arrow, and only scancode 96 instead of 82 tells them apart. When neither
    // number is known the result is empty.
    const Row rows[] = {
        {"letter", 'a', kScancodeA, KeyCode::A},
        {"layout decides the letter", 'q', kScancodeA, KeyCode::Q}, // AZERTY
        {"non-Latin layout falls back to position", kCyrillicEf, kScancodeA, KeyCode::A},
        {"digit", '1', kScancode1, KeyCode::Alpha1},
        {"arrow", kSdlkLeft, kScancodeLeft, KeyCode::LeftArrow},
        {"keypad", kSdlkKp8, kScancodeKp8, KeyCode::Keypad8},
        {"keypad with Num Lock off", kSdlkUp, kScancodeKp8, KeyCode::Keypad8},
        {"up", kSdlkUp, kScancodeUp, KeyCode::UpArrow},
        {"function key", kSdlkF1, kScancodeF1, KeyCode::F1},
        {"modifier", kSdlkLShift, kScancodeLShift, KeyCode::LeftShift},
        {"punctuation", ',', 54, KeyCode::Comma},
        {"unknown key", 0x40000081, 129, std::nullopt},
        {"unknown keycode at a letter's place", 0x0444, kScancodeQ, KeyCode::Q},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SdlInput::translateKey(row.keycode, row.scancode), row.key) << row.label;
    }
}

// The jump a pointer lock's warp (or a focus, or an entry) puts into the next relative motion
// never reaches mouse look; the motions after it do, and so does a fast flick.
TEST(SdlInput, MouseLookDropsThePointersJumpAndKeepsItsMoves) {
    LookDelta look;
    EXPECT_EQ(look.next({12, -7}), Vec2(12, -7));
    look.jumped();
    EXPECT_EQ(look.next({-230, 310}), Vec2(0, 0)) << "the warp to the window's middle";
    EXPECT_EQ(look.next({3, 4}), Vec2(3, 4));
    EXPECT_EQ(look.next({-80, 60}), Vec2(-80, 60)) << "a flick";
    EXPECT_EQ(look.next({0, -900}), Vec2(0, 0)) << "no hand moves that far between two events";
    EXPECT_EQ(look.next({1, 1}), Vec2(1, 1));
}

} // namespace
} // namespace jobsite

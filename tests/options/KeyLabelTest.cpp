/*
 * Pins the text shown for a key: digits lose their Alpha prefix, arrows lose their Arrow suffix,
 * two-part names gain a space, and None reads as a dash.
 */
#include "game/options/KeyLabel.h"

#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

TEST(KeyLabel, KeysReadAsAPlayerNamesThem) {
    struct Row {
        KeyCode key;
        const char* label;
    };
    const Row rows[] = {
        {KeyCode::Alpha1, "1"},
        {KeyCode::UpArrow, "Up"},
        {KeyCode::LeftShift, "Left Shift"},
        {KeyCode::PageDown, "Page Down"},
        {KeyCode::Keypad5, "Keypad 5"},
        {KeyCode::F1, "F1"},
        {KeyCode::Space, "Space"},
        {KeyCode::None, "-"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(keyLabel(r.key), r.label);
    }
}

} // namespace
} // namespace jobsite::game

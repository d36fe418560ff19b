/*
 * Holds the KeyCode numbering and its name table to fixed expectations. The number tests compare
 * enumerators with literal integers and walk keyCodeNames through keyName, keyFromName and
 * keyFromValue, so the table and the lookups must agree in both directions. The last test covers
 * the looser spellings that keyFromName takes and the text it must refuse.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace jobsite {
namespace {

TEST(KeyCode, ValuesAreTheStoredNumbering) {
    // Content stores keys by these integers: a renumbered entry silently rebinds a machine.
    struct Row {
        KeyCode key;
        int value;
    };
    // Many rows are the two ends of a run, such as Alpha0 to Alpha9 at 48 to 57 or F1 to F12 at
    // 282 to 293, so a shift inside a run shows at its far end.
    const Row rows[] = {
        {KeyCode::None, 0},          {KeyCode::Backspace, 8}, {KeyCode::Return, 13},
        {KeyCode::Escape, 27},       {KeyCode::Space, 32},    {KeyCode::Alpha0, 48},
        {KeyCode::Alpha9, 57},       {KeyCode::A, 97},        {KeyCode::Z, 122},
        {KeyCode::Delete, 127},      {KeyCode::Keypad0, 256}, {KeyCode::Keypad9, 265},
        {KeyCode::KeypadEnter, 271}, {KeyCode::UpArrow, 273}, {KeyCode::LeftArrow, 276},
        {KeyCode::PageDown, 281},    {KeyCode::F1, 282},      {KeyCode::F12, 293},
        {KeyCode::RightShift, 303},  {KeyCode::LeftAlt, 308}, {KeyCode::Mouse0, 323},
        {KeyCode::Mouse2, 325},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(static_cast<int>(row.key), row.value) << keyName(row.key);
    }
}

TEST(KeyCode, NameTableRoundTripsAndIsUnique) {
    std::set<std::string_view> names;
    std::set<int> values;
    // Starting at -1 lets an entry with value 0 pass the strict comparison below.
    int previous = -1;
    for (const auto& [name, value] : keyCodeNames()) {
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(values.insert(value).second) << name;
        // Entries must rise strictly by value, so a new key goes in at its numeric place and not
        // at the end of the table.
        EXPECT_GT(value, previous) << name << " out of value order";
        // The limit is exclusive: it has to stay above the largest value in the table.
        EXPECT_LT(value, kKeyCodeLimit) << name;
        previous = value;
        EXPECT_EQ(keyName(static_cast<KeyCode>(value)), name);
        EXPECT_EQ(keyFromName(name), static_cast<KeyCode>(value)) << name;
        EXPECT_EQ(keyFromValue(value), static_cast<KeyCode>(value)) << name;
    }
    // 300 lies in a gap between F12 at 293 and RightShift at 303. An unused number has an empty
    // name and gives no key, which is not the same as KeyCode::None.
    EXPECT_EQ(keyName(static_cast<KeyCode>(300)), "");
    EXPECT_EQ(keyFromValue(300), std::nullopt);
    EXPECT_EQ(keyFromValue(-1), std::nullopt);
}

TEST(KeyCode, ParsesScriptForms) {
    struct Row {
        const char* text;
        std::optional<KeyCode> key;
    };
    // Case is ignored and several keys have short forms. A lone digit means the key in the top
    // row, so "1" is Alpha1, while "97" is refused although 97 is the stored value of A. The space
    // inside "right shift" is accepted, but a leading one is not trimmed.
    const Row rows[] = {
        {"Space", KeyCode::Space},
        {"space", KeyCode::Space},
        {"SPACE", KeyCode::Space},
        {"leftarrow", KeyCode::LeftArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"a", KeyCode::A},
        {"A", KeyCode::A},
        {"1", KeyCode::Alpha1},
        {"alpha1", KeyCode::Alpha1},
        {"Keypad5", KeyCode::Keypad5},
        {"kp5", KeyCode::Keypad5},
        {"[8]", KeyCode::Keypad8},
        {"esc", KeyCode::Escape},
        {"escape", KeyCode::Escape},
        {"enter", KeyCode::Return},
        {"return", KeyCode::Return},
        {"lshift", KeyCode::LeftShift},
        {"right shift", KeyCode::RightShift},
        {"rctrl", KeyCode::RightControl},
        {",", KeyCode::Comma},
        {"`", KeyCode::BackQuote},
        {"f10", KeyCode::F10},
        {"mouse1", KeyCode::Mouse1},
        {"None", KeyCode::None},
        // Not keys.
        {"", std::nullopt},
        {"leftt", std::nullopt},
        {"F13", std::nullopt},
        {"kp", std::nullopt},
        {"[x]", std::nullopt},
        {"97", std::nullopt},
        {"!", std::nullopt},
        {" space", std::nullopt},
    };
    for (const Row& row : rows) {
        // The optionals are compared whole, so "None" must give a key holding None, while an empty
        // text must give no key at all.
        EXPECT_EQ(keyFromName(row.text), row.key) << '"' << row.text << '"';
    }
}

} // namespace
} // namespace jobsite

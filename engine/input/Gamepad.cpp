/*
 * Supplies the name tables that pair each gamepad axis, button and control with its enum value.
 * Each table is built on first use and handed out by reference. The control table starts as a copy
 * of the button table, so a button has the same name and number in both.
 */
#include "engine/input/Gamepad.h"

namespace jobsite {

const std::vector<std::pair<std::string_view, int>>& gamepadAxisNames() {
    // The numbers are written by hand and must match the order of GamepadAxis; the views point at
    // string literals, so they stay valid for the whole run.
    static const std::vector<std::pair<std::string_view, int>> names{
        {"LeftX", 0},  {"LeftY", 1},       {"RightX", 2},
        {"RightY", 3}, {"LeftTrigger", 4}, {"RightTrigger", 5}};
    return names;
}

const std::vector<std::pair<std::string_view, int>>& gamepadButtonNames() {
    static const std::vector<std::pair<std::string_view, int>> names{{"A", 0},
                                                                     {"B", 1},
                                                                     {"X", 2},
                                                                     {"Y", 3},
                                                                     {"Back", 4},
                                                                     {"Start", 5},
                                                                     {"LeftStick", 6},
                                                                     {"RightStick", 7},
                                                                     {"LeftShoulder", 8},
                                                                     {"RightShoulder", 9},
                                                                     {"DPadUp", 10},
                                                                     {"DPadDown", 11},
                                                                     {"DPadLeft", 12},
                                                                     {"DPadRight", 13}};
    return names;
}

const std::vector<std::pair<std::string_view, int>>& gamepadControlNames() {
    static const std::vector<std::pair<std::string_view, int>> names = [] {
        std::vector<std::pair<std::string_view, int>> all = gamepadButtonNames();
        // Buttons take 0 to 13, so numbering goes on from 14: LeftStickLeft is 14 and RightTrigger
        // 23, as in GamepadControl.
        int next = kGamepadButtonCount;
        // This order must follow the enum, because the number comes from the position; a name
        // inserted in the middle would shift those after it.
        for (std::string_view n :
             {"LeftStickLeft", "LeftStickRight", "LeftStickUp", "LeftStickDown", "RightStickLeft",
              "RightStickRight", "RightStickUp", "RightStickDown", "LeftTrigger", "RightTrigger"}) {
            all.emplace_back(n, next++);
        }
        return all;
    }();
    return names;
}

} // namespace jobsite

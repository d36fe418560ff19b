#pragma once
// The window's input back end: turns SDL events into InputControl events and applies the
// game's pointer lock and visibility to SDL. SDL's header stays in the .cpp; events come in as
// an opaque pointer to an SDL_Event.
#include "engine/input/KeyCode.h"
#include "engine/input/LookDelta.h"

#include <cstdint>
#include <optional>

namespace jobsite {

class SdlInput {
public:
    // Call from the window's event pump for every event; windowHeightPx flips the pointer to a
    // bottom-left origin. True when the event was input and is used up. Focus loss releases
    // everything held but returns false (the window wants it too). Escape going down frees a
    // locked or hidden pointer at once; the game still sees the key.
    bool handleSdlEvent(const void* sdlEvent, int windowHeightPx);

    // Starts SDL's game controller support once the video is up; pads already plugged in then
    // arrive as device events. A failure is logged and leaves the keyboard as it was.
    void startGamepads();
    // Closes the pad in use, if any.
    void stopGamepads();

    // Applies Input's cursor lock and visibility to SDL when they changed; once per frame after
    // the behaviours ran. Does nothing before SDL's video is up.
    void applyCursorState();

    // The key for an SDL key event: keypad keys by position (the same with Num Lock off),
    // then the layout's key, then the position for letters and digits, so WASD still works on
    // a layout without Latin letters. nullopt for keys the game has no code for.
    static std::optional<KeyCode> translateKey(int32_t sdlKeycode, int sdlScancode);

private:
    std::optional<bool> appliedLocked_;
    std::optional<bool> appliedVisible_;
    bool reportedLockFailure_ = false;
    LookDelta look_;      // drops the jump after a lock, a focus or an entry
    void* pad_ = nullptr; // the SDL_GameController in use; one pad drives the game
    int32_t padId_ = -1;  // its joystick instance id
};

} // namespace jobsite

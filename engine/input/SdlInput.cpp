/*
 * Turns SDL events into the game's own input events and hands them to InputControl, where they
 * wait for the next beginFrame. handleSdlEvent translates keys, mouse buttons and coordinates, and
 * returns true for input events, false for window events and anything else. One controller at a
 * time is held open in pad_, with padId_ telling its events from another's. applyCursorState goes
 * the other way: it pushes the lock and visibility set on Input out to SDL, and a change shows
 * only once it is called. Both directions share look_, which drops the pointer motion that follows
 * a jump.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <string>

namespace jobsite {
namespace {

// Works only over runs that are consecutive in both SDL and KeyCode, as Keypad1 to Keypad9, F1 to
// F12, A to Z and Alpha1 to Alpha9 are.
KeyCode offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

std::optional<KeyCode> keypadFromScancode(int sc) {
    // SDL places keypad 0 after 9, so only 1 to 9 map by distance: KP_3 is 2 past KP_1 and gives
    // Keypad3.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
        return offset(KeyCode::Keypad1, sc - SDL_SCANCODE_KP_1);
    }
    switch (sc) {
    case SDL_SCANCODE_KP_0:
        return KeyCode::Keypad0;
    case SDL_SCANCODE_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDL_SCANCODE_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDL_SCANCODE_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::KeypadEnter;
    default:
        return std::nullopt;
    }
}

// Goes by the symbol the player's layout puts on the key; nullopt sends translateKey on to the
// key's position.
std::optional<KeyCode> fromKeycode(SDL_Keycode sym) {
    // SDL's printable keycodes are the characters themselves, as ours are.
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) {
        return static_cast<KeyCode>(sym);
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return offset(KeyCode::F1, sym - SDLK_F1);
    }
    switch (sym) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_QUOTE:
        return KeyCode::Quote;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_SEMICOLON:
        return KeyCode::Semicolon;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_LEFTBRACKET:
        return KeyCode::LeftBracket;
    case SDLK_BACKSLASH:
        return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET:
        return KeyCode::RightBracket;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        return std::nullopt;
    }
}

// The fallback for layouts whose symbols the game has no code for: on a French keyboard the
// unshifted 1 key gives an ampersand, and its position still makes it Alpha1.
std::optional<KeyCode> letterOrDigitFromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        return offset(KeyCode::A, sc - SDL_SCANCODE_A);
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
        return offset(KeyCode::Alpha1, sc - SDL_SCANCODE_1);
    }
    if (sc == SDL_SCANCODE_0) {
        return KeyCode::Alpha0;
    }
    return std::nullopt;
}

// SDL numbers buttons left 1, middle 2, right 3; the game says left 0, right 1, middle 2.
int gameButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // Extra buttons, such as those on the side of a mouse, have no game number; the caller
        // skips the press.
        return -1;
    }
}

// Mirrors y so that row 0 is the bottom one: in a window 600 high, SDL's 0 becomes 599 and 599
// becomes 0. The height must be in the units SDL reports the pointer in.
Vec2 pointerPx(int x, int y, int windowHeightPx) {
    return Vec2(static_cast<float>(x), static_cast<float>(windowHeightPx - 1 - y));
}

} // namespace

// The order matters. Keypad keys are settled by position first, so they stay apart from the main
// digits; then the symbol decides, so letters follow the player's layout; position comes last, for
// keys whose symbol is unknown.
std::optional<KeyCode> SdlInput::translateKey(int32_t sdlKeycode, int sdlScancode) {
    if (auto key = keypadFromScancode(sdlScancode)) {
        return key;
    }
    if (auto key = fromKeycode(sdlKeycode)) {
        return key;
    }
    return letterOrDigitFromScancode(sdlScancode);
}

bool SdlInput::handleSdlEvent(const void* sdlEvent, int windowHeightPx) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is not a new press.
        if (e.key.repeat != 0) {
            return true;
        }
        const bool down = e.type == SDL_KEYDOWN;
        const std::optional<KeyCode> key = translateKey(e.key.keysym.sym, e.key.keysym.scancode);
        if (!key) {
            // A key without a KeyCode queues nothing but still counts as handled.
            return true;
        }
        InputControl::keyEvent(*key, down);
        // Whatever the game does with the pointer, the player can always get it back.
        if (down && *key == KeyCode::Escape && (Input::cursorLocked() || !Input::cursorVisible())) {
            Input::setCursorLocked(false);
            Input::setCursorVisible(true);
            // The Escape press is already queued, so the game sees it as well. Applying here frees
            // the pointer at once, without waiting for another caller.
            applyCursorState();
        }
        return true;
    }
    // Only the delta passes through look_. After a jump, or with a step such as 300 pixels, it
    // becomes zero while the position still goes through.
    case SDL_MOUSEMOTION:
        // SDL's y grows downward; the game's grows upward. In relative mode only xrel/yrel move.
        InputControl::mouseMotion(pointerPx(e.motion.x, e.motion.y, windowHeightPx),
                                  look_.next(Vec2(static_cast<float>(e.motion.xrel),
                                                  static_cast<float>(-e.motion.yrel))));
        return true;
    // The zero delta bypasses look_, so a click turns no camera and leaves a pending jump for the
    // next real motion to absorb.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A click reports where it happened, even without a motion event before it.
        InputControl::mouseMotion(pointerPx(e.button.x, e.button.y, windowHeightPx), Vec2(0, 0));
        const int button = gameButton(e.button.button);
        if (button >= 0) {
            InputControl::mouseButtonEvent(button, e.type == SDL_MOUSEBUTTONDOWN);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        // SDL marks the wheel as flipped when the system reverses scrolling; undoing that keeps
        // positive y away from the player. The precise fields keep fractions of a notch.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        InputControl::mouseWheel(e.wheel.preciseY * flip, e.wheel.preciseX * flip);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, good only for opening; the later events carry the
        // instance id, hence padId_. While one pad is open, others are ignored.
        if (!pad_) {
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                logLine(std::string("Gamepad: cannot open it: ") + SDL_GetError());
                return true;
            }
            pad_ = pad;
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            const char* name = SDL_GameControllerName(pad);
            // SDL may have no name for the pad, and a std::string cannot be built from null.
            InputControl::gamepadConnectedEvent(true, name ? name : "");
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && e.cdevice.which == padId_) {
            stopGamepads();
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's first six axes are in GamepadAxis order, and the bound keeps the cast inside that
        // enum.
        if (pad_ && e.caxis.which == padId_ && e.caxis.axis < kGamepadAxisCount) {
            // SDL's sticks grow downward; the game's y is up. Triggers run 0 … 32767.
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            const bool stickY = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ||
                                e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
            // A full push to -32768 comes out slightly beyond 1 in size; InputState's contract is
            // to clamp it.
            InputControl::gamepadAxisEvent(static_cast<GamepadAxis>(e.caxis.axis), stickY ? -v : v);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // SDL's first fourteen buttons are in GamepadButton's order.
        if (pad_ && e.cbutton.which == padId_ && e.cbutton.button < kGamepadButtonCount) {
            InputControl::gamepadButtonEvent(static_cast<GamepadButton>(e.cbutton.button),
                                             e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return true;
    case SDL_WINDOWEVENT:
        // Releases made while another window has the focus may not arrive here, so everything held
        // is let go now rather than left stuck down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            InputControl::releaseAll();
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            e.window.event == SDL_WINDOWEVENT_ENTER) {
            look_.jumped();
        }
        // False even when the event was used above, so the caller can still act on window events
        // itself.
        return false;
    default:
        return false;
    }
}

// Opens no pad itself: SDL announces those already plugged in as added events, and handleSdlEvent
// opens one from there. A failure is logged and play goes on without a controller.
void SdlInput::startGamepads() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logLine(std::string("Gamepad: no controller support: ") + SDL_GetError());
    }
}

// Closes the pad but leaves SDL's controller support running, so one plugged in later can still be
// opened. With pad_ null a repeated call does nothing, and no second disconnect is queued.
void SdlInput::stopGamepads() {
    if (pad_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
        pad_ = nullptr;
        padId_ = -1;
        InputControl::gamepadConnectedEvent(false);
    }
}

void SdlInput::applyCursorState() {
    // Without video nothing is recorded as applied, so the request is still pending for a later
    // call.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    const bool locked = Input::cursorLocked();
    if (appliedLocked_ != locked) {
        if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && !reportedLockFailure_) {
            reportedLockFailure_ = true;
            logLine(std::string("Pointer lock unavailable: ") + SDL_GetError());
        }
        // Recorded even if SDL refused, so repeated calls do not retry until the requested lock
        // changes.
        appliedLocked_ = locked;
        // Locking warps the pointer to the window's middle; unlocking puts it back.
        look_.jumped();
    }
    const bool visible = Input::cursorVisible();
    // Compared apart from the lock, since either setting can change without the other.
    if (appliedVisible_ != visible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
}

} // namespace jobsite

#pragma once
// The game's own replays: captures what the player does, frame by frame, and plays it back
// later in the same run, so a finished level can be watched again. A captured frame is the
// frame's length and the input events its poll applied; playback gives the frame loop those
// lengths and feeds those events at the same polls, and drops live input meanwhile, so a run
// started from the same scene state goes the same way. Main thread only.
#include "engine/input/Input.h"

#include <vector>

namespace jobsite {

struct ReplayFrame {
    double seconds = 0;
    std::vector<InputEvent> events;
};

class InputReplay {
public:
    // From the next frame on; what is held now is captured as pressed at its start.
    static void startCapture();
    static bool capturing();
    // Ends the capture and hands it over.
    static std::vector<ReplayFrame> takeCapture();

    // From the next frame on; everything held live is let go first.
    static void startPlayback(std::vector<ReplayFrame> frames);
    static bool playing();
    static void stopPlayback(); // lets go of what the playback held
    // No capture, no playback (InputControl::resetAll).
    static void reset();

    // --- Frame loop side ----------------------------------------------------------------------
    // The frame's length: the recorded one during playback; remembered while capturing.
    static double frameSeconds(double measured);
    // True once after a capture or playback began: the loop restarts its physics clock so
    // both start on the same step.
    static bool takeClockRestart();
    // InputControl's, before each poll is applied: feeds or captures the frame's events.
    static void beforePoll();
    // InputControl's, for every event: false when live input is to be dropped.
    static bool accepts(const InputEvent& e);
    // After each frame: a playback whose last frame has run is over, so the state it leaves is
    // the one its capture ended on, not a frame later.
    static void afterFrame();
};

} // namespace jobsite

#pragma once
// SIGTERM and SIGINT ask the game to quit, as closing the window does: every run loop ends at
// its next frame and the game shuts down as usual (the store written, the log closed). A
// second signal while the first is still being honoured ends the process at once, so a run
// stuck outside a frame can still be stopped.
namespace jobsite {

class QuitSignals {
public:
    // Once per process, before the window opens (the window library keeps handlers it finds).
    static void install();
    static bool received();
    // The signal number that asked, 0 if none.
    static int signal();
    // Tests: forget a signal already taken.
    static void clear();
};

} // namespace jobsite

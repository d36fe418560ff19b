#pragma once
// The strip across the top of the window that tells the player their progress is not being
// saved (the store's trouble, or a replay's copy of the settings). It lives in the persistent
// scene as /SaveNotice, above every scene's UI and the house ads, and takes no clicks.
#include <string>

namespace jobsite {

class SaveNotice {
public:
    // Once a frame, with the sentence to show ("" for none) and the real time in seconds. A
    // sentence shows once it has stood for a second, so a lock that passes within a frame or two
    // never flashes one.
    static void update(const std::string& text, double now);
    // What is shown now ("" when hidden).
    static std::string shown();
};

} // namespace jobsite

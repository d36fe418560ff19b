#pragma once
// How the local ad network behaves: how long a request takes, how many fill, and what the
// viewer of a full-screen ad does. Written as words, e.g. "fill=1 delay=0.5 viewer=watch",
// or the short forms "fill", "nofill", "watch", "close-early".
#include <string>

namespace jobsite {

enum class AdViewer : uint8_t {
    Player,     // the person at the screen closes it with the close control
    Watch,      // watches every ad to its end and then closes it
    CloseEarly, // closes every ad after a second, before a rewarded video pays
};

struct AdPolicy {
    double fillRate = 1;     // share of requests that fill, 0 ... 1, spread evenly
    double delaySeconds = 1; // real seconds from a request to its answer
    AdViewer viewer = AdViewer::Player;
    double countdownSeconds = 5; // an interstitial's close control appears after this
    double videoSeconds = 10;    // a rewarded video pays after this

    // Applies the words of `text` over this policy; on a bad word returns false with a reason
    // and leaves the policy as it was.
    bool apply(const std::string& text, std::string& error);
};

} // namespace jobsite

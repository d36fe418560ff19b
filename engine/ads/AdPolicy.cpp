/*
 * Parses a line of policy words into changes to an AdPolicy. Commas count as spaces, and each word
 * is either a short form or a key=value pair checked against its range. The changes gather in a
 * copy that replaces the policy once the last word has passed, so an error halfway changes
 * nothing.
 */
#include "engine/ads/AdPolicy.h"

#include <charconv>
#include <sstream>

namespace jobsite {
namespace {

// The whole string has to be a number: "0.5" passes, while "0.5s" and "" fail. from_chars ignores
// the locale, so the decimal sign is always a point.
bool toNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

} // namespace

bool AdPolicy::apply(const std::string& text, std::string& error) {
    // Starts from the current values, so settings not named in the text are kept. Words apply in
    // order and the last one wins: "nofill fill=0.5" ends at 0.5.
    AdPolicy next = *this;
    std::string spaced = text;
    for (char& c : spaced) {
        if (c == ',') {
            c = ' ';
        }
    }
    std::istringstream words(spaced);
    std::string word;
    bool any = false;
    while (words >> word) {
        any = true;
        if (word == "fill") {
            next.fillRate = 1;
            continue;
        }
        if (word == "nofill") {
            next.fillRate = 0;
            continue;
        }
        if (word == "watch") {
            next.viewer = AdViewer::Watch;
            continue;
        }
        if (word == "close-early") {
            next.viewer = AdViewer::CloseEarly;
            continue;
        }
        // Without '=' the key is the whole word and the value is empty, which matches no branch
        // below and ends in the error.
        auto eq = word.find('=');
        std::string key = word.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
        double number = 0;
        bool isNumber = toNumber(value, number);
        if (key == "viewer" &&
            (value == "watch" || value == "close" || value == "close-early" || value == "player")) {
            next.viewer = value == "watch"    ? AdViewer::Watch
                          : value == "player" ? AdViewer::Player
                                              : AdViewer::CloseEarly;
        } else if (key == "fill" && isNumber && number >= 0 && number <= 1) {
            next.fillRate = number;
        } else if (key == "delay" && isNumber && number >= 0) {
            next.delaySeconds = number;
        } else if (key == "countdown" && isNumber && number >= 0) {
            next.countdownSeconds = number;
        } else if (key == "video" && isNumber && number > 0) {
            next.videoSeconds = number;
        } else {
            error = "ads: '" + word +
                    "' is not a policy (fill=0..1 delay=S viewer=watch|close|player countdown=S "
                    "video=S, or fill, nofill, watch, close-early)";
            return false;
        }
    }
    if (!any) {
        error = "ads: empty policy";
        return false;
    }
    *this = next;
    return true;
}

} // namespace jobsite

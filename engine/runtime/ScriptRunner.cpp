/*
 * Turns a script's text into ScriptLine records and carries them out one by one against the host,
 * the input layers, the scene and the store. run() calls parse(), where checkShape() vets the
 * shape of each line, then measures the `seconds` lines against the host's frame length, and only
 * then hands the lines to execute(). execute() converts the words again without testing the
 * results, since it leans on those earlier checks, so a new verb needs matching branches in
 * checkShape() and execute(). Paths, keys and scene names are looked up only when their line runs,
 * so such an error can come after earlier lines have taken effect.
 */
#include "engine/runtime/ScriptRunner.h"

#include "engine/content/Dump.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/runtime/ScriptNumber.h"
#include "engine/runtime/ScriptWait.h"
#include "engine/scene/HandlerBinding.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

namespace jobsite {
namespace {

// Strips blanks at both ends; \r counts as one, so that a script saved with CRLF line ends parses
// the same. Text made of blanks alone gives an empty string.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return {};
    }
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) {
        out.push_back(w);
    }
    return out;
}

// Accepts a whole decimal int only: "12x" stops before the x, "+5" and "" do not start a number,
// and a value beyond int's range sets ec. What passes here can go through std::stoi later without
// an exception, which execute() counts on.
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Same rule over the full 64 bits; from_chars takes no minus sign for an unsigned type, so "-1" is
// refused instead of wrapping to a huge seed.
bool toSeed(const std::string& s, uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool toFloat(const std::string& s, float& out) {
    return scriptNumber(s, out);
}

// The frames that make `seconds` of frame time; false when one run cannot count that many.
bool framesFor(float seconds, double frameSeconds, int& frames) {
    // `seconds` comes from a float, so the quotient can land a hair over a whole number: 0.1 s at
    // 1/60 s a frame gives about 6.00000009, which ceil alone would make 7 frames. Taking off 1e-6
    // first gives 6, while 0.11 s (6.6) still rounds up to 7.
    double n = std::ceil(seconds / frameSeconds - 1e-6);
    // Written as a negated range test so that a NaN fails it too; the cast below is undefined for
    // a value int cannot hold.
    if (!(n >= 0 && n <= std::numeric_limits<int>::max())) {
        return false;
    }
    frames = static_cast<int>(n);
    return true;
}

// Exact, case-sensitive match against the given table. checkShape() refuses a word that is missing
// from it, so execute() may dereference the result without a test.
std::optional<int> padName(const std::vector<std::pair<std::string_view, int>>& names,
                           const std::string& word) {
    for (const auto& [name, value] : names) {
        if (name == word) {
            return value;
        }
    }
    return std::nullopt;
}

// Checks the shape of a line; the meaning of its words is checked when it runs.
bool checkShape(const ScriptLine& l, std::string& error) {
    const auto& w = l.words;
    // Fills `error` only on failure: run() takes any text in it as the sign that parsing failed,
    // so a passing line must leave it empty.
    auto need = [&](bool ok, const char* usage) {
        if (!ok) {
            error = std::string("usage: ") + usage;
        }
        return ok;
    };
    int n = 0;
    float f = 0;
    if (l.verb == "frames") {
        return need(w.size() == 1 && toInt(w[0], n) && n >= 0, "frames N");
    }
    if (l.verb == "seconds") {
        return need(w.size() == 1 && toFloat(w[0], f) && f >= 0, "seconds S");
    }
    if (l.verb == "key") {
        return need(w.size() == 2 && (w[0] == "down" || w[0] == "up" || w[0] == "tap"),
                    "key down|up|tap KEY");
    }
    if (l.verb == "axis") {
        return need(w.size() >= 2 && toFloat(w.back(), f), "axis NAME VALUE");
    }
    if (l.verb == "mouse") {
        float x, y, dx, dy;
        const bool move = w.size() == 5 && w[0] == "move" && toFloat(w[1], x) && toFloat(w[2], y) &&
                          toFloat(w[3], dx) && toFloat(w[4], dy);
        const bool button =
            w.size() == 2 && (w[0] == "down" || w[0] == "up") && toInt(w[1], n) && n >= 0 && n <= 2;
        const bool wheel = w.size() == 3 && w[0] == "wheel" && toFloat(w[1], y) && toFloat(w[2], x);
        return need(move || button || wheel,
                    "mouse move X Y DX DY | mouse down|up BUTTON | mouse wheel Y X");
    }
    if (l.verb == "seed") {
        uint64_t seed = 0;
        return need(w.size() == 1 && toSeed(w[0], seed), "seed N");
    }
    if (l.verb == "pad") {
        const bool plug =
            !w.empty() && (w[0] == "connect" || (w[0] == "disconnect" && w.size() == 1));
        const bool axis = w.size() == 3 && w[0] == "axis" && padName(gamepadAxisNames(), w[1]) &&
                          toFloat(w[2], f);
        const bool button = w.size() == 3 && w[0] == "button" &&
                            padName(gamepadButtonNames(), w[1]) && (w[2] == "down" || w[2] == "up");
        return need(plug || axis || button,
                    "pad connect [NAME] | pad disconnect | pad axis AXIS VALUE | "
                    "pad button BUTTON down|up");
    }
    if (l.verb == "click" || l.verb == "press" || l.verb == "release") {
        return need(!l.rest.empty(), "click|press|release PATH");
    }
    if (l.verb == "call") {
        return need(!w.empty(), "call PATH#Type.handler [ARG]");
    }
    if (l.verb == "store") {
        return need((w.size() >= 2 && w[0] == "get") ||
                        (w.size() >= 3 && w[0] == "set" && toInt(w.back(), n)),
                    "store get KEY | store set KEY VALUE");
    }
    if (l.verb == "dump") {
        return need(!l.rest.empty(), "dump PATH");
    }
    if (l.verb == "find") {
        return need(!l.rest.empty(), "find Type | find tag:NAME");
    }
    if (l.verb == "move") {
        float x, y, z;
        return need(w.size() >= 4 && toFloat(w[w.size() - 3], x) && toFloat(w[w.size() - 2], y) &&
                        toFloat(w.back(), z),
                    "move PATH X Y Z");
    }
    if (l.verb == "scene") {
        return true;
    }
    if (l.verb == "until") {
        return parseScriptWait(l.rest, w, error).has_value();
    }
    if (l.verb == "traffic") {
        return need(w.size() == 1 && (w[0] == "on" || w[0] == "off"), "traffic on|off");
    }
    if (l.verb == "ads") {
        return need(!w.empty(), "ads POLICY");
    }
    if (l.verb == "screenshot") {
        return need(!l.rest.empty(), "screenshot FILE");
    }
    error = "unknown command '" + l.verb + "' (see jobsite --help)";
    return false;
}

// The text before the last `count` words, for names with spaces ("Mouse X 0.5").
std::string leadingText(const std::string& rest, size_t count) {
    std::string s = rest;
    // Each pass cuts at the last blank and trims, so several blanks between words count as one:
    // "Big Crate 1 2 3" with count 3 goes to "Big Crate 1 2", "Big Crate 1", then "Big Crate".
    // With too few words the result is empty.
    for (size_t i = 0; i < count; ++i) {
        auto sp = s.find_last_of(" \t");
        if (sp == std::string::npos) {
            return {};
        }
        s = trim(s.substr(0, sp));
    }
    return s;
}

} // namespace

ScriptRunner::ScriptRunner(ScriptHost host)
    : host_(std::move(host)) {}

std::vector<ScriptLine> ScriptRunner::parse(const std::string& text, std::string& error,
                                            int& errorLine) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string t = trim(raw);
        if (t.empty() || t[0] == '#') {
            continue;
        }
        ScriptLine l;
        l.number = number;
        auto sp = t.find_first_of(" \t");
        l.verb = t.substr(0, sp);
        l.rest = sp == std::string::npos ? std::string{} : trim(t.substr(sp));
        l.words = splitWords(l.rest);
        if (!checkShape(l, error)) {
            errorLine = number;
            return {};
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

int ScriptRunner::run(const std::string& text, const std::string& fileName) {
    std::string error;
    int errorLine = 0;
    auto lines = parse(text, error, errorLine);
    // Tests the text and not the list, because a script of comments alone also parses to an empty
    // list and counts as a success.
    if (!error.empty()) {
        host_.print("script error: " + fileName + ":" + std::to_string(errorLine) + ": " + error);
        return 2;
    }
    // parse() is static and does not know the frame length, so this limit is checked here, still
    // before any line runs. At 1/60 s a frame, an int holds about 35.8 million seconds.
    for (const ScriptLine& l : lines) {
        float s = 0;
        int n = 0;
        if (l.verb == "seconds" && toFloat(l.words[0], s) && !framesFor(s, host_.frameSeconds, n)) {
            host_.print("script error: " + fileName + ":" + std::to_string(l.number) +
                        ": seconds " + l.words[0] + " is more frames than one run can count");
            return 2;
        }
    }
    for (const ScriptLine& l : lines) {
        if (!execute(l, error)) {
            host_.print("script error: " + fileName + ":" + std::to_string(l.number) + ": " +
                        error);
            return 2;
        }
        // Asked once the line has finished, and after its error check, so a line that fails
        // returns 2 even if a signal came during it. `interrupted` may be unset, which counts as
        // no signal.
        if (int sig = host_.interrupted ? host_.interrupted() : 0; sig != 0) {
            host_.print("script stopped: " + fileName + ":" + std::to_string(l.number) +
                        ": the game was asked to quit (signal " + std::to_string(sig) + ")");
            // The shell's convention for a death by signal: SIGINT (2) gives 130, SIGTERM (15)
            // gives 143.
            return 128 + sig;
        }
    }
    return 0;
}

bool ScriptRunner::execute(const ScriptLine& l, std::string& error) {
    const auto& w = l.words;
    // Comes before the verb is acted on, so the listener also hears of a line that then fails.
    if (host_.onCommand) {
        host_.onCommand(l);
    }
    if (l.verb == "frames") {
        host_.runFrames(std::stoi(w[0]));
        return true;
    }
    if (l.verb == "seconds") {
        float s = 0;
        int n = 0;
        toFloat(w[0], s);
        framesFor(s, host_.frameSeconds, n);
        host_.runFrames(n);
        return true;
    }
    if (l.verb == "key") {
        // `all` is special only after `up`; after `down` or `tap` it goes to keyFromName() like
        // any other word.
        if (w[0] == "up" && w[1] == "all") {
            InputControl::releaseAll();
            return true;
        }
        auto key = keyFromName(w[1]);
        if (!key) {
            error = "unknown key '" + w[1] + "'";
            return false;
        }
        if (w[0] == "down") {
            ScriptedInput::press(*key);
        } else if (w[0] == "up") {
            ScriptedInput::release(*key);
        } else {
            ScriptedInput::tap(*key);
        }
        return true;
    }
    if (l.verb == "axis") {
        std::string name = leadingText(l.rest, 1);
        float v = 0;
        toFloat(w.back(), v);
        if (!ScriptedInput::setAxis(name, v)) {
            error = "unknown axis '" + name + "'";
            return false;
        }
        return true;
    }
    if (l.verb == "mouse") {
        float a = 0, b = 0, c = 0, d = 0;
        if (w[0] == "move") {
            toFloat(w[1], a);
            toFloat(w[2], b);
            toFloat(w[3], c);
            toFloat(w[4], d);
            InputControl::mouseMotion(Vec2(a, b), Vec2(c, d));
        } else if (w[0] == "wheel") {
            toFloat(w[1], a);
            toFloat(w[2], b);
            InputControl::mouseWheel(a, b);
        } else {
            ScriptedInput::pointerButton(std::stoi(w[1]), w[0] == "down");
        }
        return true;
    }
    if (l.verb == "pad") {
        if (w[0] == "connect") {
            // 7 is the length of "connect", which starts `rest` here; cutting from the text
            // instead of joining words keeps the spacing inside the name.
            ScriptedInput::plugGamepad(w.size() > 1 ? trim(l.rest.substr(7)) : "Scripted pad");
        } else if (w[0] == "disconnect") {
            ScriptedInput::unplugGamepad();
        } else if (w[0] == "axis") {
            float v = 0;
            toFloat(w[2], v);
            ScriptedInput::gamepadAxis(static_cast<GamepadAxis>(*padName(gamepadAxisNames(), w[1])),
                                       v);
        } else {
            ScriptedInput::gamepadButton(
                static_cast<GamepadButton>(*padName(gamepadButtonNames(), w[1])), w[2] == "down");
        }
        return true;
    }
    if (l.verb == "seed") {
        uint64_t seed = 0;
        toSeed(w[0], seed);
        Random::seed(seed);
        return true;
    }
    if (l.verb == "click" || l.verb == "press" || l.verb == "release") {
        if (!host_.uiAction) {
            error = "this run has no UI";
            return false;
        }
        return host_.uiAction(l.verb, l.rest, error);
    }
    if (l.verb == "call") {
        // The handler name ends the target; a path may hold spaces, an argument may follow.
        std::string text = l.rest;
        std::string arg;
        // The search finds the marker, then the dot after it, then the blank after that, so blanks
        // and dots in the path do not cut it short: in "Lot 1.5/Big Gate#Door.open 3" the cut
        // falls after "open", leaving 3 as the argument. When one of them is absent, npos is
        // passed on and the text stays whole.
        auto marker = text.find_first_of("#@");
        auto dot = marker == std::string::npos ? marker : text.find('.', marker);
        auto end = dot == std::string::npos ? dot : text.find_first_of(" \t", dot);
        if (end != std::string::npos) {
            arg = trim(text.substr(end));
            text = text.substr(0, end);
        }
        HandlerBinding b;
        if (!resolveHandlerTarget(text, b.target, error)) {
            return false;
        }
        if (!arg.empty()) {
            if (arg == "true" || arg == "false") {
                b.argument = arg == "true";
            } else if (!toInt(arg, b.argument)) {
                error = "the argument must be an integer or true/false, not '" + arg + "'";
                return false;
            }
            b.hasArgument = true;
        }
        if (!b.invoke()) {
            error = "no handler " + text;
            return false;
        }
        return true;
    }
    if (l.verb == "store") {
        // A key may hold spaces (the levels' "New System"): it is every word up to the value.
        const bool set = w[0] == "set";
        std::string key = w[1];
        // For `set` the bound leaves out the last word: [set, New, System, 4] joins "New" and
        // "System" and stops before 4. The words are joined with single spaces, whatever spacing
        // the line had.
        for (std::size_t i = 2; i + (set ? 1 : 0) < w.size(); ++i) {
            key += " " + w[i];
        }
        if (set) {
            Settings::setInt(key, std::stoi(w.back()));
        } else {
            host_.print(Settings::hasKey(key)
                            ? "store: " + key + "=" + std::to_string(Settings::getInt(key))
                            : "store: " + key + " absent");
        }
        return true;
    }
    if (l.verb == "dump") {
        SceneObject* o = resolveObjectPath(l.rest, error);
        if (!o) {
            return false;
        }
        host_.print("dump: " + dumpObject(*o));
        return true;
    }
    if (l.verb == "find") {
        for (const std::string& path : findPaths(l.rest)) {
            host_.print("find: " + path);
        }
        return true;
    }
    if (l.verb == "move") {
        std::string path = leadingText(l.rest, 3);
        float x = 0, y = 0, z = 0;
        toFloat(w[w.size() - 3], x);
        toFloat(w[w.size() - 2], y);
        toFloat(w.back(), z);
        SceneObject* o = resolveObjectPath(path, error);
        if (!o) {
            return false;
        }
        moveObject(*o, Vec3(x, y, z));
        return true;
    }
    if (l.verb == "scene") {
        if (l.rest.empty()) {
            host_.print("scene: " + SceneManager::active().name());
            return true;
        }
        SceneManager::load(l.rest);
        // Applies the load here instead of leaving it pending, so the next line already meets the
        // new scene.
        if (!SceneManager::applyPendingLoad()) {
            error = "scene '" + l.rest + "' could not be loaded";
            return false;
        }
        return true;
    }
    if (l.verb == "until") {
        // Parsed again from the same words that passed checkShape(), so it has a value; success
        // also empties `error`, which the loop below reads as the sign of a failed wait.
        const ScriptWait wait = *parseScriptWait(l.rest, w, error);
        int frames = 0;
        framesFor(wait.seconds, host_.frameSeconds, frames);
        // Tests before each frame, so a condition that already holds costs no frames, and once
        // more after the last one: 60 s at 1/60 s a frame means up to 3600 frames and 3601 tests.
        for (int i = 0;; ++i) {
            if (scriptWaitMet(wait, error)) {
                return true;
            }
            // A wait that cannot be judged, such as `still` on a path that names nothing, fails at
            // once instead of running out the time.
            if (!error.empty()) {
                return false;
            }
            if (i >= frames) {
                char within[32];
                std::snprintf(within, sizeof within, "%g", static_cast<double>(wait.seconds));
                error = "until: '" + l.rest + "' not met in " + within + " s; " +
                        describeScriptWaitState(wait);
                return false;
            }
            host_.runFrames(1);
        }
    }
    if (l.verb == "traffic") {
        Application::setTraffic(w[0] == "on");
        return true;
    }
    if (l.verb == "ads") {
        if (!host_.adsPolicy) {
            error = "this run has no ad service";
            return false;
        }
        return host_.adsPolicy(l.rest, error);
    }
    if (l.verb == "screenshot") {
        if (!host_.screenshot || !host_.screenshot(l.rest)) {
            error = "could not write a screenshot to '" + l.rest + "'";
            return false;
        }
        return true;
    }
    error = "unknown command '" + l.verb + "'";
    return false;
}

} // namespace jobsite

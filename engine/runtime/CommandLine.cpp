/*
 * Turns the argument list into an Options value and holds the text for --help. parseCommandLine()
 * reads the arguments once from left to right, lets a repeated option overwrite the earlier one,
 * and stops at the first error. It carries nothing out: it only records what was asked. On an
 * error the options read so far stay filled in, so a caller must look at the error before using
 * them. The list must not include the program's name, which would be refused as an unknown option.
 */
#include "engine/runtime/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace jobsite {
namespace {

// Accepts a string only if all of it is the number: "12" passes, while "12k" stops at the k and
// fails. Empty text, a leading space or plus sign, and a value too large for T fail as well. Those
// that yield no value leave out as it was.
template <class T> bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// std::stod throws when there is no number or it is out of range, and the catch turns both into
// false. It stops quietly at trailing text, so the count of characters used refuses "1.5s"; it
// also reads "inf" and "nan", which isfinite refuses. out may already have been written when this
// returns false, so a caller must not go on to use it.
bool parseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

} // namespace

// The defaults quoted here are typed by hand. Those for --dt and --size must be kept in step with
// the initial values in Options. --man-page and --debug-crash are parsed below but left out of
// this text on purpose, as Options marks them hidden.
std::string helpText() {
    return R"(usage: jobsite [options]

Options:
  --headless             run the frame loop with no window, GL or audio device
  --script FILE          run an automation script (implies nothing else; see below)
  --scene NAME           start in this scene instead of the first of the build
  --seed N               seed the random generator
  --dt SECONDS           headless frame time (default 1/60)
  --data-dir DIR         where settings and the log live (default $XDG_DATA_HOME/jobsite)
  --content DIR          run on another content folder
  --quality N            rendering quality level (0 low .. 3 ultra)
  --dynamic-resolution on|off
                         draw the 3D at a scale that keeps 60 fps (UI at full resolution)
  --size WxH             window size (default 1280x720)
  --frames N             quit after N frames
  --screenshot FILE      write a PNG of the last frame (with --frames, default 3)
  --bench-frames N       time N frames after the load; print frame_ms_median and frame_ms_p99
  --check-content        load every scene and prefab, list every error, exit 1 if any
  --soak SECONDS         drive every scene with seeded random input for SECONDS of frame time;
                         report non-finite transforms, falls, broken hooks and memory
  --version              print the version and exit
  --record FILE          write this run's input (played or scripted) as a script that
                         replays it; the run keeps a fixed frame time, as scripts do
  --replay FILE          play a recording back, on a copy of the settings it started from;
                         in a window the game then goes on from where it ended
  --help                 this text

Script commands, one a line ('#' starts a comment):
  frames N                      run N frames
  seconds S                     run frames for S seconds of frame time
  key down|up|tap KEY           a key event (KEY: A, Space, LeftArrow, F1, ...)
  axis NAME VALUE               hold a named axis at VALUE ("Mouse X 0.5")
  click|press|release PATH      act on a UI button as a pointer would
  call PATH#Type.handler [ARG]  run a described handler ("call @Type.handler" for the first)
  store get KEY | store set KEY VALUE
  dump PATH                     print an object's state as one JSON line
  find Type | find tag:NAME     print the paths of active objects carrying Type or the tag
  move PATH X Y Z               set an object's world position (and stop its body)
  mouse move X Y DX DY | mouse down|up BUTTON | mouse wheel Y X
                                pointer events in window pixels (bottom-left origin)
  key up all                    release everything held (the window lost focus)
  pad connect [NAME] | pad disconnect | pad axis AXIS VALUE | pad button BUTTON down|up
                                a game controller (AXIS: LeftX, LeftY, RightX, RightY,
                                LeftTrigger, RightTrigger; BUTTON: A, B, X, Y, Back, Start,
                                LeftStick, RightStick, LeftShoulder, RightShoulder, DPadUp ...)
  until PATH near X Z R | until PATH still | until PATH shown|hidden  [within S]
                                run frames until the object is within R m of (X, Z), its
                                body is at rest, or it is shown or hidden; a script error
                                after S seconds (60 unless given)
  seed N                        seed the random generator again
  traffic on|off                let the town's cars drive, or take them off the streets
  scene [NAME]                  load a scene now, or print the scene loaded
  ads POLICY                    how the local ad network behaves: fill=0..1 delay=S
                                viewer=watch|close|player countdown=S video=S (or fill,
                                nofill, watch, close-early); scripts start with nofill
  screenshot FILE               write a PNG of the current frame
A PATH is an object path from the scene root ("/Level7/CraneTruck/Hook"), optionally with
"#Type", or "@Type" for the first active object carrying that component.
)";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    // Starts from the defaults in Options, so an option that is not given keeps its default. The
    // seed, quality and dynamic resolution are optionals instead, which lets a caller tell "not
    // given" from any value.
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop's own index past it: for "--seed 7" i goes
        // from 0 to 1 here, and the loop goes on at 2. The next argument is taken whatever it
        // looks like, so "--scene --headless" names a scene. With no argument left it sets the
        // error, and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Holds a value that still has to be checked or converted; plain text options are written
        // straight into their field.
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a wrong option later in the line still gives an error
            // instead of the help.
            o.help = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--man-page") {
            o.manPage = true;
        } else if (a == "--debug-crash") {
            if (!value(o.debugCrash))
                return r;
            // Checked here because the crash comes only after the run: a misspelt mode is refused
            // at the start, not at the end.
            if (o.debugCrash != "signal" && o.debugCrash != "abort" && o.debugCrash != "throw") {
                r.error = "--debug-crash takes signal, abort or throw, not '" + o.debugCrash + "'";
                return r;
            }
        } else if (a == "--script") {
            // Paths and names are stored as given, here and in the options below; whether they
            // exist is not looked at while parsing.
            if (!value(o.script))
                return r;
        } else if (a == "--scene") {
            if (!value(o.scene))
                return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return r;
        } else if (a == "--content") {
            if (!value(o.contentDir))
                return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot))
                return r;
        } else if (a == "--record") {
            if (!value(o.record))
                return r;
        } else if (a == "--replay") {
            if (!value(o.replay))
                return r;
        } else if (a == "--seed") {
            // Unsigned 64-bit, so "-1" is refused rather than wrapped round to a huge seed.
            uint64_t s = 0;
            if (!value(v))
                return r;
            if (!parseNumber(v, s)) {
                r.error = "--seed takes a whole number, not '" + v + "'";
                return r;
            }
            // Assigning the optional makes a seed of 0 count as given.
            o.seed = s;
        } else if (a == "--dt") {
            if (!value(v))
                return r;
            // parseDouble() must come first: it refuses NaN, which would slip through both
            // comparisons. The range leaves out 0 and includes 1, so "0.02" and "1" pass while "0"
            // and "1.5" do not.
            if (!parseDouble(v, o.dt) || o.dt <= 0 || o.dt > 1) {
                r.error = "--dt takes seconds between 0 and 1, not '" + v + "'";
                return r;
            }
        } else if (a == "--soak") {
            if (!value(v))
                return r;
            // A year of frame time is more than any run needs and still counts in a long.
            if (!parseDouble(v, o.soakSeconds) || o.soakSeconds <= 0 || o.soakSeconds > 3.2e7) {
                r.error = "--soak takes seconds of frame time, not '" + v + "'";
                return r;
            }
        } else if (a == "--quality") {
            int q = 0;
            if (!value(v))
                return r;
            // Parsed into a plain int first, since parseNumber() cannot write into an optional.
            // The field is set only once the text has proved to be a number.
            if (!parseNumber(v, q)) {
                r.error = "--quality takes a level number, not '" + v + "'";
                return r;
            }
            o.quality = q;
        } else if (a == "--dynamic-resolution") {
            if (!value(v))
                return r;
            // Only these exact lower-case words pass; "On" or "1" is an error, not a silent "off".
            if (v != "on" && v != "off") {
                r.error = "--dynamic-resolution takes on or off, not '" + v + "'";
                return r;
            }
            o.dynamicResolution = v == "on";
        } else if (a == "--frames" || a == "--bench-frames") {
            int n = 0;
            if (!value(v))
                return r;
            // Shared by both options, with a naming the right one in the message. Zero is allowed,
            // being the default of both fields: no frame limit for one and no timing run for the
            // other.
            if (!parseNumber(v, n) || n < 0) {
                r.error = a + " takes a frame count, not '" + v + "'";
                return r;
            }
            (a == "--frames" ? o.frames : o.benchFrames) = n;
        } else if (a == "--size") {
            if (!value(v))
                return r;
            auto x = v.find('x');
            // For "800x600" the x is at 3, so the parts are "800" and "600". Only the first x
            // splits: "800x600x2" leaves "600x2" as the height, which parseNumber() refuses, as it
            // does the missing height in "800x". The test for a missing x must come first, since
            // the substr() calls rely on its position. Sides below 64 are refused too.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) ||
                !parseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64) {
                r.error = "--size takes WIDTHxHEIGHT, not '" + v + "'";
                return r;
            }
        } else {
            // Options are matched whole and there are no positional arguments, so "--seed=7" and a
            // bare file name both end here.
            r.error = "unknown option '" + a + "' (try --help)";
            return r;
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (!o.replay.empty() && !o.script.empty()) {
        r.error = "--replay is a script of its own; it takes no --script";
    }
    return r;
}

} // namespace jobsite

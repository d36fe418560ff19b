#pragma once
// The options of the jobsite executable.
#include <optional>
#include <string>
#include <vector>

namespace jobsite {

struct Options {
    bool headless = false;
    bool help = false;
    bool checkContent = false;
    std::string script; // automation script file
    std::optional<uint64_t> seed;
    double dt = 1.0 / 60.0; // seconds per headless frame
    std::string dataDir;    // empty: the user's data directory
    std::string contentDir; // empty: the built-in content folder
    std::string scene;      // empty: the first scene of the build
    std::optional<int> quality;
    std::optional<bool> dynamicResolution; // this run only; else the player's or the machine's
    int benchFrames = 0;    // > 0: time this many frames after the load and print figures
    std::string screenshot; // write a PNG after `frames` frames, then quit
    int frames = 0;         // frames to run before quitting (0 = until quit)
    double soakSeconds = 0; // > 0: a soak run of this much frame time (see Soak.h)
    std::string record;     // write the run's input as a script to this file
    std::string replay;     // a recording to play back in a window
    int width = 1280;
    int height = 720;
    bool version = false;
    bool manPage = false;   // hidden: print the manual page (the build writes jobsite.6 so)
    std::string debugCrash; // hidden: crash this way after the run ("signal", "abort", "throw")
};

struct ParseResult {
    Options options;
    std::string error; // non-empty: the command line is wrong
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string helpText();

} // namespace jobsite

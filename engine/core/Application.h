#pragma once
// What the game asks of the program around it: quitting, opening an address in the browser,
// the rendering quality level and the frame-rate target.
#include <functional>
#include <string>
#include <vector>

namespace jobsite {

struct QualityPreset {
    std::string name;
    int shadowMapSize;  // texels per side; 0 = no shadows
    int msaaSamples;    // 0 = off
    float renderScale;  // fraction of the window's pixels drawn, then scaled up
    bool movingShadows; // a second map for machines that move
};

class Application {
public:
    // Asks the frame loop to end after the current frame.
    static void quit();
    static bool quitRequested();
    static void clearQuitRequest();

    // Opens `url` with xdg-open as an argument vector (never a shell); false if it cannot start.
    // Only http and https addresses are opened.
    static bool openURL(const std::string& url);
    // The last address openURL accepted (tests and headless runs read it).
    static const std::string& lastOpenedURL();
    // When off (headless, tests), openURL records the address without starting a program.
    static void setLaunchBrowser(bool on);

    static const std::vector<QualityPreset>& qualityPresets();
    static int qualityLevel();
    static void setQualityLevel(int index); // clamped to the table
    // Told the new level after every setQualityLevel (the run remembers the player's choice
    // with it); none by default.
    static void setQualityListener(std::function<void(int)> listener);

    // The 3D drawn at a scale chosen from measured frame times (the UI at full resolution).
    static bool dynamicResolution();
    static void setDynamicResolution(bool on);
    // Told the new value after every setDynamicResolution; none by default.
    static void setDynamicResolutionListener(std::function<void(bool)> listener);

    static int targetFrameRate(); // frames per second; -1 = the display's rate
    static void setTargetFrameRate(int fps);
    static int displayRefreshRate(); // whole hertz; 60 until a window says otherwise
    static void setDisplayRefreshRate(int hz);

    // Full screen as the game wants it; the window follows at its next event poll and F11
    // writes its own switches back here.
    static bool fullscreen();
    static void setFullscreen(bool on);

    static bool isHeadless();
    static void setHeadless(bool on);

    // Whether the town's traffic drives; on unless a script switches it off for a run that
    // must repeat what it did before there was traffic.
    static bool traffic();
    static void setTraffic(bool on);
};

} // namespace jobsite

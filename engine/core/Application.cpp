#include "engine/core/Application.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace jobsite {
namespace {

struct AppState {
    bool quit = false;
    bool launchBrowser = true;
    std::string lastUrl;
    int quality = 2;
    std::function<void(int)> qualityListener;
    bool dynamicResolution = false;
    std::function<void(bool)> dynamicResolutionListener;
    int targetFps = -1;
    int refreshHz = 60;
    bool headless = false;
    bool traffic = true;
    bool fullscreen = false;
};

AppState& app() {
    static AppState s;
    return s;
}

bool isWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

} // namespace

void Application::quit() {
    app().quit = true;
}
bool Application::quitRequested() {
    return app().quit;
}
void Application::clearQuitRequest() {
    app().quit = false;
}

bool Application::openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        logLine("openURL: refused an address that is not http or https: " + url);
        return false;
    }
    app().lastUrl = url;
    if (!app().launchBrowser) {
        return true;
    }
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        logLine("openURL: could not start xdg-open");
        return false;
    }
    // xdg-open returns at once after handing over to the browser; reap it without blocking
    // the frame for long.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

const std::string& Application::lastOpenedURL() {
    return app().lastUrl;
}
void Application::setLaunchBrowser(bool on) {
    app().launchBrowser = on;
}

const std::vector<QualityPreset>& Application::qualityPresets() {
    // Measured on llvmpipe, where pixels cost most: with the shader built for what each frame
    // uses, Low draws every pixel too (a scaled-down frame was plain to see); MSAA multiplied
    // Ultra's frame several times over, so no preset uses it; the cached sun map makes 2048
    // and 4096 cost about the same per frame.
    static const std::vector<QualityPreset> presets{
        {"Low", 0, 0, 1.0f, false},
        {"Medium", 1024, 0, 1.0f, false},
        {"High", 2048, 0, 1.0f, true},
        {"Ultra", 4096, 0, 1.0f, true},
    };
    return presets;
}

int Application::qualityLevel() {
    return app().quality;
}
void Application::setQualityLevel(int index) {
    app().quality = std::clamp(index, 0, static_cast<int>(qualityPresets().size()) - 1);
    if (app().qualityListener) {
        app().qualityListener(app().quality);
    }
}
void Application::setQualityListener(std::function<void(int)> listener) {
    app().qualityListener = std::move(listener);
}

bool Application::dynamicResolution() {
    return app().dynamicResolution;
}
void Application::setDynamicResolution(bool on) {
    app().dynamicResolution = on;
    if (app().dynamicResolutionListener) {
        app().dynamicResolutionListener(on);
    }
}
void Application::setDynamicResolutionListener(std::function<void(bool)> listener) {
    app().dynamicResolutionListener = std::move(listener);
}

int Application::targetFrameRate() {
    return app().targetFps;
}
void Application::setTargetFrameRate(int fps) {
    app().targetFps = fps;
}
int Application::displayRefreshRate() {
    return app().refreshHz;
}
void Application::setDisplayRefreshRate(int hz) {
    app().refreshHz = hz > 0 ? hz : 60;
}

bool Application::fullscreen() {
    return app().fullscreen;
}
void Application::setFullscreen(bool on) {
    app().fullscreen = on;
}

bool Application::isHeadless() {
    return app().headless;
}
void Application::setHeadless(bool on) {
    app().headless = on;
}

bool Application::traffic() {
    return app().traffic;
}
void Application::setTraffic(bool on) {
    app().traffic = on;
}

} // namespace jobsite

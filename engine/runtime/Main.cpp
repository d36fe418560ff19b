#include "engine/runtime/Main.h"

#include "engine/content/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/StartingQuality.h"
#include "engine/render/Window.h"
#include "engine/runtime/CommandLine.h"
#include "engine/runtime/CrashReport.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/InputRecorder.h"
#include "engine/runtime/InstallLayout.h"
#include "engine/runtime/InstanceLock.h"
#include "engine/runtime/ManPage.h"
#include "engine/runtime/Presenter.h"
#include "engine/runtime/QuitSignals.h"
#include "engine/runtime/SaveNotice.h"
#include "engine/runtime/ScreenshotPaths.h"
#include "engine/runtime/ScriptRunner.h"
#include "engine/runtime/Soak.h"
#include "engine/runtime/Systems.h"
#include "engine/runtime/Version.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#ifndef JOBSITE_CONTENT_DIR
#define JOBSITE_CONTENT_DIR "content"
#endif

namespace jobsite {
namespace {

// A recording the player was given: a link to one is fine, a FIFO or a device is not (it would
// hold the start until someone writes to it).
std::string readRecording(const std::string& path, bool& ok, std::string& error) {
    std::string text;
    ok = readRegularFile(path, text, error, true);
    return text;
}

// A developer's --script may come from anywhere, a pipe included.
std::string readScript(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr const char* kReplayOverNotice =
    "Replay over: you are playing on the recording's copy of the settings. Nothing from here "
    "on is saved.";

void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line, so a program reading through a pipe sees each line at once and a crash
    // does not lose lines already printed.
    std::fflush(stdout);
}

// One run: a script (or a replay's), a benchmark, a screenshot, N frames, or play until quit.
// Headless runs, scripts and recorded runs use the fixed frame time; a window runs on real time.
int runFrames(const Options& o, const std::string& dataDir, Presenter* presenter,
              InputRecorder* recorder, const std::string& replayBody) {
    FrameLoop loop(presenter ? presenter->systems() : headlessSystems());
    bool replayOver = false;
    // A crash report names the scene of the frame it happened in; the player sees when saving
    // fails.
    auto afterFrame = std::move(loop.systems().afterFrame);
    loop.systems().afterFrame = [afterFrame = std::move(afterFrame), &replayOver] {
        SaveNotice::update(replayOver ? kReplayOverNotice : Settings::store().trouble(),
                           Time::realtimeSinceStartup());
        if (afterFrame) {
            afterFrame();
        }
        CrashReport::noteScene(SceneManager::active().name());
    };
    std::function<double()> fixed = [&] { return o.dt; };
    if (recorder) {
        auto after = loop.systems().afterFrame;
        loop.systems().afterFrame = [after, recorder] {
            if (after) {
                after();
            }
            recorder->frameEnded();
        };
    }
    if (!o.script.empty() || !replayBody.empty()) {
        bool ok = true;
        std::string text = replayBody;
        if (replayBody.empty()) {
            text = readScript(o.script, ok);
        }
        if (!ok) {
            printLine("script error: cannot read " + o.script);
            return 2;
        }
        ScriptHost host;
        if (recorder) {
            host.onCommand = [recorder](const ScriptLine& l) { recorder->scriptCommand(l); };
        }
        host.runFrames = [&](int n) { loop.frames(n, o.dt); };
        host.interrupted = [] { return QuitSignals::signal(); };
        host.frameSeconds = o.dt;
        host.print = printLine;
        if (presenter) {
            const bool replay = !o.replay.empty();
            host.screenshot = [presenter, replay, dataDir](const std::string& file) {
                ScreenshotTarget target = replay ? replayScreenshotTarget(dataDir, file)
                                                 : scriptScreenshotTarget(dataDir, file);
                if (!target.refusal.empty()) {
                    logLine((replay ? "replay: " : "script: ") + target.refusal);
                    return replay; // a replay goes on without its picture; a script stops
                }
                return presenter->screenshot(target.path);
            };
        }
        attachScriptServices(host);
        const int rc =
            ScriptRunner(std::move(host)).run(text, replayBody.empty() ? o.script : o.replay);
        if (replayBody.empty() || !presenter || rc != 0) {
            return rc;
        }
        // The replay has caught up; the player takes over from where it ended, holding nothing
        // the recording held (one cut off with a key down would leave it stuck).
        InputControl::releaseAll();
        replayOver = true;
        logLine("replay: over; the game is yours, on the recording's copy of the settings: "
                "nothing from here on is saved");
        timeFrames(loop, std::numeric_limits<int>::max(), fixed, {});
        return 0;
    }
    if (o.soakSeconds > 0) {
        return runSoak(loop, {o.soakSeconds, o.dt, o.seed.value_or(1)}, printLine);
    }
    if (o.benchFrames > 0) {
        if (presenter) {
            presenter->setBenchmarking(true);
        }
        printLine(timeFrames(loop, o.benchFrames, presenter ? std::function<double()>() : fixed, {})
                      .report());
        if (presenter && Application::dynamicResolution()) {
            char scale[32];
            std::snprintf(scale, sizeof scale, "%.2f", presenter->renderer().dynamicScale());
            printLine(std::string("render_scale: ") + scale);
        }
        return 0;
    }
    if (!o.screenshot.empty()) {
        if (!presenter) {
            printLine("jobsite: --screenshot needs a window (drop --headless)");
            return 2;
        }
        loop.frames(o.frames > 0 ? o.frames : 3, o.dt);
        return presenter->screenshot(o.screenshot) ? 0 : 1;
    }
    if (o.frames > 0) {
        if (presenter) {
            timeFrames(loop, o.frames, {}, {});
        } else {
            loop.frames(o.frames, o.dt);
        }
        return 0;
    }
    if (presenter) {
        timeFrames(loop, std::numeric_limits<int>::max(), recorder ? fixed : nullptr, {});
    } else {
        while (!Application::quitRequested()) {
            loop.frame(o.dt);
        }
    }
    return 0;
}

// The data folder for this run alone, or null (and the player told) when a game runs on it.
std::unique_ptr<InstanceLock> claimDataFolder(const Options& o, const std::string& dataDir) {
    std::string holder, trouble;
    std::unique_ptr<InstanceLock> lock;
    if (makePrivateDirectory(dataDir, trouble)) {
        lock = InstanceLock::acquire(dataDir, holder, trouble);
    }
    if (lock) {
        return lock;
    }
    std::string who = holder.empty() ? "" : " (process " + holder + ")";
    // Without the lock a second game could run on the folder and undo this one's progress.
    std::string line = !trouble.empty()
                           ? "Jobsite cannot lock its data folder " + dataDir + ": " + trouble +
                                 "; fix it, or give the game another --data-dir"
                           : "Jobsite is already running on " + dataDir + who +
                                 "; close it first, or give this one another --data-dir";
    std::fprintf(stderr, "jobsite: %s\n", line.c_str());
    if (!o.script.empty()) {
        printLine("log: " + line);
    } else if (!o.headless) {
        // Started from a launcher, nobody reads stderr.
        Window::showMessage("Jobsite", line);
    }
    return nullptr;
}

constexpr const char* kQualityKey = "quality";
constexpr const char* kDynamicResolutionKey = "dynamicResolution";

// --quality for this run only; else the player's last choice; else what the machine can draw.
// From here on every change (the menu's) is remembered.
void chooseQuality(const Options& o, const std::string& glRenderer) {
    if (o.quality) {
        Application::setQualityLevel(*o.quality);
    } else if (Settings::hasKey(kQualityKey)) {
        Application::setQualityLevel(Settings::getInt(kQualityKey, 2));
    } else {
        bool software = isSoftwareRenderer(glRenderer);
        int threads = rasterThreads(std::getenv("LP_NUM_THREADS"), allowedCpuCount());
        Application::setQualityLevel(startingQualityLevel(software, threads));
        if (!glRenderer.empty()) {
            logLine(
                "Quality: " +
                Application::qualityPresets()[static_cast<std::size_t>(Application::qualityLevel())]
                    .name +
                " for " + glRenderer +
                (software
                     ? " on " + std::to_string(threads) + (threads == 1 ? " thread" : " threads")
                     : ""));
        }
    }
    Application::setQualityListener([](int level) { Settings::setInt(kQualityKey, level); });

    if (o.dynamicResolution) {
        Application::setDynamicResolution(*o.dynamicResolution);
    } else if (Settings::hasKey(kDynamicResolutionKey)) {
        Application::setDynamicResolution(Settings::getInt(kDynamicResolutionKey, 0) != 0);
    } else {
        bool software = isSoftwareRenderer(glRenderer);
        int threads = rasterThreads(std::getenv("LP_NUM_THREADS"), allowedCpuCount());
        Application::setDynamicResolution(!glRenderer.empty() &&
                                          startingDynamicResolution(software, threads));
    }
    Application::setDynamicResolutionListener(
        [](bool on) { Settings::setInt(kDynamicResolutionKey, on ? 1 : 0); });
}

} // namespace

int runMain(int argc, char** argv, const std::function<void()>& registerGameTypes,
            const std::function<std::string()>& keyHelp) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "jobsite: %s\n", parsed.error.c_str());
        return 2;
    }
    Options o = parsed.options;
    if (o.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        printLine(std::string("jobsite ") + gameVersion());
        return 0;
    }

    std::string contentDir =
        o.contentDir.empty() ? defaultContentDirectory(JOBSITE_CONTENT_DIR) : o.contentDir;
    registerEngineTypes();
    if (registerGameTypes) {
        registerGameTypes();
    }
    if (o.checkContent) {
        return checkContentAndReport(contentDir, printLine);
    }
    if (o.manPage) {
        Assets::setContentRoot(contentDir);
        ManPageFacts facts{gameVersion(), gameReleaseDate(), configuredContentInstallDir(),
                           configuredDocInstallDir()};
        std::fputs(manPage(helpText(), keyHelp ? keyHelp() : "", facts).c_str(), stdout);
        SceneManager::reset();
        return 0;
    }

    std::string dataDir = o.dataDir.empty() ? defaultDataDirectory() : o.dataDir;
    std::unique_ptr<InstanceLock> lock = claimDataFolder(o, dataDir);
    if (!lock) {
        return 1;
    }
    Recording replay;
    bool replaying = false;
    if (!o.replay.empty()) {
        bool ok = false;
        std::string error;
        std::string text = readRecording(o.replay, ok, error);
        replaying = ok && parseRecording(text, replay, error);
        if (!replaying) {
            // Logged once the log is open; the game starts as it would without --replay.
            replay = Recording{};
            replay.prelude = error;
        }
    }
    if (!o.script.empty() || replaying) {
        // Scripts print the log on stdout, one "log: " line each, in order with their output.
        Log::setEchoToStderr(false);
        Log::addSink([](std::string_view line) { printLine("log: " + std::string(line)); });
    }
    std::string logTrouble;
    if (!Log::openFile(dataDir + "/jobsite.log", logTrouble)) {
        std::fprintf(stderr, "jobsite: no log file this run: %s\n", logTrouble.c_str());
    }
    std::string lastCrash = CrashReport::takeLastReport(dataDir);
    CrashReport::install(dataDir);
    QuitSignals::install();
    // Tools look for the line by its "Jobsite starting" opening; keep it.
    logLine(std::string("Jobsite starting, version ") + gameVersion() + "; data in " + dataDir +
            "; content in " + contentDir);
    if (!lastCrash.empty()) {
        logLine("The last run crashed; its report is " + lastCrash);
    }
    if (!logTrouble.empty()) {
        logLine("no log file this run: " + logTrouble);
    }
    if (!o.replay.empty() && !replaying) {
        logLine("replay: " + o.replay + " is not a recording (" + replay.prelude +
                "); starting as usual");
        replay.prelude.clear();
    }
    // A player's launch differs each time; --seed, scripts and headless runs repeat exactly
    // (a replay's prelude seeds the generator again with the recorded seed).
    const bool repeatable = o.headless || !o.script.empty() || replaying;
    const uint64_t seed = o.seed       ? *o.seed
                          : repeatable ? Random::kDefaultSeed
                                       : Random::clockSeed();
    Random::seed(seed);
    if (!replaying) {
        logLine("Random seed " + std::to_string(seed) +
                (o.seed       ? " (--seed)"
                 : repeatable ? " (fixed)"
                              : " (from the clock)"));
    }
    bool headless = o.headless;
    Application::setHeadless(headless);
    Application::setLaunchBrowser(!headless);
    Settings::openAt(dataDir);
    startEngineSystems(headless, !o.script.empty() || replaying, contentDir);
    if (replaying) {
        // A replay starts from the recorded settings and never touches the player's own.
        Settings::useInMemory();
        ScriptHost prelude;
        prelude.runFrames = [](int) {};
        prelude.print = printLine;
        ScriptRunner(std::move(prelude)).run(replay.prelude, o.replay);
    }

    // The window first: the first scene reads the display's refresh rate as it wakes.
    std::unique_ptr<Presenter> presenter;
    if (!headless) {
        presenter = Presenter::open(o);
        if (!presenter) {
            logLine("no window could be opened; running headless (see --help)");
        }
    }
    chooseQuality(o, presenter ? presenter->window().glRenderer() : std::string());

    std::string first = o.scene.empty() ? replay.scene : o.scene;
    if (first.empty() && !SceneManager::buildOrder().empty()) {
        first = SceneManager::buildOrder().front();
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!o.record.empty()) {
        recorder = std::make_unique<InputRecorder>(first, seed);
    }
    if (first.empty() || !SceneManager::loadNow(first)) {
        logLine(first.empty() ? "no scene to start: build.json lists none that can be read"
                              : "no scene to start: '" + first + "' could not be loaded");
        Application::setQualityListener({});
        Application::setDynamicResolutionListener({});
        presenter.reset();
        stopEngineSystems();
        return 1;
    }
    CrashReport::noteScene(first);

    int rc = runFrames(o, dataDir, presenter.get(), recorder.get(), replay.body);
    if (!o.debugCrash.empty()) {
        CrashReport::crashOnPurpose(o.debugCrash);
    }
    Application::setQualityListener({});
    Application::setDynamicResolutionListener({});
    if (recorder && !recorder->writeTo(o.record) && rc == 0) {
        rc = 1;
    }
    recorder.reset();
    presenter.reset();
    SceneManager::reset();
    Settings::save();
    // The last write-out of anything still pending, while the log can still say how it went.
    Settings::close();
    stopEngineSystems();
    Log::closeFile();
    return rc;
}

} // namespace jobsite

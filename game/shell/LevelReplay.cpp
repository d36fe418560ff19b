/*
 * Records a run's input and plays it back after reloading the same scene. WatchReplay puts the
 * frames, the seed and a flag into a static that outlives the scene; in the reloaded scene awake
 * seeds the generator from it and start hands the frames over. Awake must leave the flag set,
 * because start still tests it.
 */
#include "game/shell/LevelReplay.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputReplay.h"
#include "engine/scene/SceneManager.h"

#include <vector>

namespace jobsite::game {
namespace {

// Kept across the reload that starts the replay.
struct Pending {
    bool watch = false;
    uint64_t seed = 0;
    std::vector<ReplayFrame> frames;
};

Pending& pending() {
    static Pending p;
    return p;
}

uint64_t gSeed = 0; // of the run being captured

} // namespace

void LevelReplay::describe(Describe& d) {
    d.field("banner", banner);
    d.handler("WatchReplay", &LevelReplay::WatchReplay);
}

void LevelReplay::awake() {
    Pending& p = pending();
    if (!p.watch) {
        // Kept in gSeed so that WatchReplay can pass on the very seed this run used.
        gSeed = static_cast<uint64_t>(Time::frameCount()) + 1;
    }
    Random::seed(p.watch ? p.seed : gSeed);
}

void LevelReplay::start() {
    Pending& p = pending();
    if (p.watch) {
        // Cleared as soon as it is used, so the next load of the scene captures afresh instead of
        // replaying.
        p.watch = false;
        InputReplay::startPlayback(std::move(p.frames));
        playingHere_ = true;
    } else {
        InputReplay::startCapture();
    }
    if (banner) {
        banner->setActive(playingHere_);
    }
}

void LevelReplay::update() {
    if (playingHere_ && !InputReplay::playing()) {
        playingHere_ = false;
        if (banner) {
            banner->setActive(false);
        }
    }
}

void LevelReplay::WatchReplay() {
    // The playback's own last click on this button must not start it again.
    if (InputReplay::playing()) {
        return;
    }
    if (!InputReplay::capturing()) {
        logLine("LevelReplay: nothing was captured to watch");
        return;
    }
    Pending& p = pending();
    p.frames = InputReplay::takeCapture();
    p.seed = gSeed;
    p.watch = true;
    SceneManager::load(SceneManager::active().name());
}

} // namespace jobsite::game

/*
 * Plays the game unattended for a set stretch of game time and reports what broke. Each frame,
 * drive() feeds in random input and the frame loop advances by one fixed frame length; about once
 * a second check() walks the loaded scenes for non-finite transforms and fallen bodies, while a
 * log sink counts hooks that threw. The scenes of the build order are loaded in turn. The random
 * choices come from one generator seeded from the options, so adding or moving a draw in drive()
 * changes what a seed plays. Only non-finite transforms decide the result; falls and broken hooks
 * are reported.
 */
#include "engine/runtime/Soak.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/runtime/QuitSignals.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <unistd.h>
#include <vector>

namespace jobsite {
namespace {

// Below this a body has left the world for good: the town's lowest ground is a few metres down.
constexpr float kFallenDepth = -200.0f;
// Limits the lines printed for a kind of trouble; the totals go on counting past it.
constexpr size_t kMaxReportsPerKind = 20;

// drive() picks an index from 0 to 4, so its range must change with this list.
const char* const kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string megabytes(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

class SoakRun {
public:
    SoakRun(FrameLoop& loop, const SoakOptions& o,
            const std::function<void(const std::string&)>& print)
        : loop_(loop)
        , o_(o)
        , print_(print)
        , random_(o.seed) {}

    int run() {
        // Hooks that throw are logged by the frame loop as "<path>.<hook>: <what>".
        int sink = Log::addSink([this](std::string_view line) {
            static const char* const kHooks[] = {
                ".awake: ",    ".start: ",     ".update: ",    ".fixedUpdate: ", ".lateUpdate: ",
                ".onEnable: ", ".onDisable: ", ".onDestroy: ", ".onTrigger"};
            for (const char* hook : kHooks) {
                if (line.find(hook) != std::string_view::npos) {
                    if (++hookErrors_ <= static_cast<int>(kMaxReportsPerKind)) {
                        print_("soak: broken hook: " + std::string(line));
                    }
                    return;
                }
            }
        });
        const std::vector<std::string>& scenes = SceneManager::buildOrder();
        const long total = std::lround(o_.seconds / o_.frameSeconds);
        // At least 1, because this and perSecond divide the frame number below. At 1/60 s a frame,
        // perSecond is 60, firstMinute 3600 and tenMinutes 36000.
        const long perScene = std::max(1L, std::lround(o_.secondsPerScene / o_.frameSeconds));
        const long perSecond = std::max(1L, std::lround(1.0 / o_.frameSeconds));
        const long firstMinute = std::lround(60.0 / o_.frameSeconds);
        const long tenMinutes = 10 * firstMinute;
        uint64_t startMemory = residentBytes();
        uint64_t minuteMemory = 0;
        size_t nextScene = 0;
        int visits = 0;

        for (long frame = 0; frame < total && !QuitSignals::received(); ++frame) {
            // Frame 0 is a multiple too, so the run starts by loading a scene. With three scenes
            // the modulo gives 0, 1, 2, 0 and so on. Clearing fallen_ lets the same path be
            // reported again on a later visit.
            if (frame % perScene == 0 && !scenes.empty()) {
                SceneManager::load(scenes[nextScene]);
                nextScene = (nextScene + 1) % scenes.size();
                ++visits;
                fallen_.clear();
            }
            drive();
            loop_.frame(o_.frameSeconds);
            // The soak decides when it ends; a quit button is one more input.
            Application::clearQuitRequest();
            if (frame % perSecond == perSecond - 1) {
                check(frame);
            }
            if (frame + 1 == firstMinute) {
                minuteMemory = residentBytes();
            }
            if ((frame + 1) % tenMinutes == 0) {
                print_("soak: memory after " + formatSeconds(frame + 1) +
                       " s: " + megabytes(residentBytes()));
            }
        }
        uint64_t endMemory = residentBytes();
        // The sink holds this, so it must be gone before the SoakRun ends.
        Log::removeSink(sink);

        print_("soak: " + std::to_string(total) + " frames, " + formatSeconds(total) + " s, " +
               std::to_string(visits) + " scene visits over " + std::to_string(scenes.size()) +
               " scenes, seed " + std::to_string(o_.seed));
        std::string memory = "soak: memory at start " + megabytes(startMemory);
        // Stays 0 on a run shorter than a minute, or when memory can't be read, and then no ratio
        // is worked out. 210 MB over 200 MB prints 1.050.
        if (minuteMemory > 0) {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.3f",
                          static_cast<double>(endMemory) / static_cast<double>(minuteMemory));
            memory += ", after the first minute " + megabytes(minuteMemory) + ", at the end " +
                      megabytes(endMemory) + " (end / first minute " + ratio + ")";
        } else {
            memory += ", at the end " + megabytes(endMemory);
        }
        print_(memory);
        print_("soak: " + std::to_string(nonFinite_.size()) +
               " objects with non-finite transforms, " + std::to_string(falls_) +
               " bodies fallen out of the world, " + std::to_string(hookErrors_) + " broken hooks");
        print_(nonFinite_.empty() ? "soak: passed" : "soak: FAILED");
        return nonFinite_.empty() ? 0 : 1;
    }

private:
    std::string formatSeconds(long frames) const {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(frames) * o_.frameSeconds);
        return text;
    }

    bool chance(double perSecond) {
        // Turns a rate into the odds for one frame: chance(6) at 1/60 s is 0.1, about six times a
        // second. A rate of one per frame or more is always true.
        return std::uniform_real_distribution<double>(0, 1)(random_) < perSecond * o_.frameSeconds;
    }
    template <class T> const T& pick(const std::vector<T>& from) {
        // The list must not be empty, as size() - 1 would wrap round to a huge index.
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
    }
    float unit() { return std::uniform_real_distribution<float>(-1, 1)(random_); }

    // One frame's worth of a restless player: key presses held for a while, axes pushed, the
    // pointer moved and clicked, and now and then an on-screen button.
    void drive() {
        static const std::vector<std::pair<std::string_view, int>>& keys = keyCodeNames();
        if (chance(6)) {
            auto key = static_cast<KeyCode>(pick(keys).second);
            if (key != KeyCode::None) {
                // A failed insert means the key is already held, so picking it again releases it.
                if (held_.insert(key).second) {
                    ScriptedInput::press(key);
                } else {
                    ScriptedInput::release(key);
                    held_.erase(key);
                }
            }
        }
        if (chance(1) && !held_.empty()) {
            for (KeyCode key : held_) {
                ScriptedInput::release(key);
            }
            held_.clear();
        }
        if (chance(3)) {
            const char* axis = kAxes[std::uniform_int_distribution<int>(0, 4)(random_)];
            // Inside another draw the rate is only a probability: 20 at 1/60 s clears the axis one
            // time in three.
            if (chance(20)) {
                ScriptedInput::clearAxis(axis);
            } else {
                ScriptedInput::setAxis(axis, unit());
            }
        }
        if (chance(2)) {
            Vec2 size = UiSystem::screenSize();
            // Shifts unit() from -1..1 to 0..1 and scales it to the screen: 0.5 on a width of 1280
            // lands at 960.
            ScriptedInput::pointer({(unit() + 1) * 0.5f * size.x, (unit() + 1) * 0.5f * size.y});
            ScriptedInput::pointerButton(0, chance(30));
        }
        if (chance(0.5)) {
            // Listed afresh each time, since a scene load may change which buttons are active. An
            // error from the lookup or the click is dropped.
            std::vector<std::string> buttons = findPaths("UIButton");
            if (!buttons.empty()) {
                std::string error;
                if (SceneObject* button = resolveObjectPath(pick(buttons), error)) {
                    UiSystem::act(UiAction::Click, *button, error);
                }
            }
        }
    }

    void check(long frame) {
        for (Scene* scene : SceneManager::loaded()) {
            for (SceneObject* root : scene->roots()) {
                checkTree(root->transform(), frame);
            }
        }
    }

    void checkTree(Transform& t, long frame) {
        SceneObject& o = t.object();
        Vec3 p = t.position();
        // Tested before the height, since NaN compares false with kFallenDepth and would slip by.
        if (!finite(p) || !finite(t.rotation())) {
            // The set keeps growing after the printing stops at 20, so the final count covers
            // every path found.
            if (nonFinite_.insert(o.path()).second && nonFinite_.size() <= kMaxReportsPerKind) {
                print_("soak: non-finite transform at " + o.path() + " in " +
                       SceneManager::active().name() + " after " + formatSeconds(frame + 1) + " s");
            }
        } else if (p.y < kFallenDepth) {
            auto* body = o.getComponent<RigidBody>();
            // Kinematic bodies are left out, as gravity does not move them; the set keeps a
            // falling body from being counted again at every check.
            if (body && !body->isKinematic() && fallen_.insert(o.path()).second) {
                if (++falls_ <= static_cast<int>(kMaxReportsPerKind)) {
                    print_("soak: " + o.path() + " in " + SceneManager::active().name() +
                           " fell out of the world after " + formatSeconds(frame + 1) + " s");
                }
            }
        }
        for (Transform* child : t.children()) {
            checkTree(*child, frame);
        }
    }

    FrameLoop& loop_;
    SoakOptions o_;
    // Held by reference: the caller's function must live until run() returns, as it does in
    // runSoak().
    const std::function<void(const std::string&)>& print_;
    std::mt19937_64 random_;
    std::set<KeyCode> held_;
    std::set<std::string> fallen_;    // reported during this scene visit
    std::set<std::string> nonFinite_; // objects, each reported once
    int falls_ = 0;
    int hookErrors_ = 0;
};

} // namespace

uint64_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) {
        return 0;
    }
    unsigned long long pages = 0, resident = 0;
    int read = std::fscanf(f, "%llu %llu", &pages, &resident);
    std::fclose(f);
    // The second field of statm is the resident size in pages: 51200 pages of 4096 bytes make 200
    // MB. 0 stands for a failed read.
    return read == 2 ? resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

int runSoak(FrameLoop& loop, const SoakOptions& options,
            const std::function<void(const std::string&)>& print) {
    return SoakRun(loop, options, print).run();
}

} // namespace jobsite

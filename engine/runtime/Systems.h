#pragma once
// Wires the engine's back ends into the frame loop and the script runner: which input, UI,
// physics, audio and ad services a run has, headless or in a window.
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/ScriptRunner.h"

#include <functional>
#include <string>

namespace jobsite {

struct Options;

// Installs content, opens audio (silent when headless) and the ad service (filling nothing
// when headless or scripted until a script's `ads POLICY` says otherwise).
void startEngineSystems(bool headless, bool scripted, const std::string& contentDir);
void stopEngineSystems();

// The frame's event phase: UI events (button handlers), then ad-service events.
void deliverFrameEvents();

FrameSystems headlessSystems();
void attachScriptServices(ScriptHost& host);

// Loads every scene and prefab; prints each error; 1 if there was any.
int checkContentAndReport(const std::string& contentDir,
                          const std::function<void(const std::string&)>& print);

} // namespace jobsite

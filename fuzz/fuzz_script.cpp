// The automation-script parser and runner: any text is refused with a line number or runs
// against an empty scene; nothing it says crashes the game.
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/ScriptRunner.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    jobsite::registerEngineTypes();
    jobsite::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    jobsite::SceneManager::reset();
    jobsite::Settings::useInMemory();
    jobsite::ScriptHost host;
    host.runFrames = [](int) {}; // frames would only run an empty scene
    host.print = [](const std::string&) {};
    jobsite::attachScriptServices(host);
    jobsite::ScriptRunner(std::move(host)).run(text, "fuzz.script");
    return 0;
}

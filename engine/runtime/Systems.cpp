#include "engine/runtime/Systems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/CommandLine.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/ui/UiSystem.h"

namespace jobsite {

void startEngineSystems(bool headless, const std::string& contentDir) {
    ContentLoader::install(contentDir);
    AudioSystem::init(headless);
}

void stopEngineSystems() {
    AudioSystem::shutdown();
}

FrameSystems headlessSystems() {
    FrameSystems s;
    s.pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
    s.deliverEvents = [] { UiSystem::processPointer(); };
    s.simulate = physicsStep;
    s.afterFrame = [] { AudioSystem::update(Time::unscaledDeltaTime()); };
    return s;
}

void attachScriptServices(ScriptHost& host) {
    host.uiAction = [](const std::string& verb, const std::string& path, std::string& error) {
        SceneObject* target = resolveObjectPath(path, error);
        if (!target) {
            return false;
        }
        UiAction action = verb == "press"     ? UiAction::Press
                          : verb == "release" ? UiAction::Release
                                              : UiAction::Click;
        return UiSystem::act(action, *target, error);
    };
}

int checkContentAndReport(const std::string& contentDir,
                          const std::function<void(const std::string&)>& print) {
    std::vector<std::string> errors = checkAllContent(contentDir);
    for (const std::string& e : errors) {
        print(e);
    }
    print(errors.empty() ? "content: no errors"
                         : "content: " + std::to_string(errors.size()) + " error(s)");
    return errors.empty() ? 0 : 1;
}

} // namespace jobsite

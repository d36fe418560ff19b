/*
 * Starts and stops the content, audio and ad services and supplies the callbacks through which the
 * frame loop and the script runner reach the engine. startEngineSystems() has to come before the
 * first frame, since the frame callbacks use the ad and audio services it sets up. The callbacks
 * hold no state of their own; they work on the engine's shared services.
 */
#include "engine/runtime/Systems.h"

#include "engine/ads/AdService.h"
#include "engine/ads/LocalAdNetwork.h"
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

void startEngineSystems(bool headless, bool scripted, const std::string& contentDir) {
    ContentLoader::install(contentDir);
    AudioSystem::init(headless);
    // Nobody sits at a headless or scripted run to close an ad: it fills nothing unless the
    // script asks with `ads POLICY`.
    AdPolicy policy;
    if (headless || scripted) {
        policy.fillRate = 0;
    }
    AdService::useNetwork(std::make_unique<LocalAdNetwork>(policy));
}

// Takes ads and audio down in the reverse of the order they were started.
void stopEngineSystems() {
    AdService::reset();
    AudioSystem::shutdown();
}

void deliverFrameEvents() {
    UiSystem::processPointer();
    AdService::deliverEvents(Time::unscaledDeltaTime());
}

FrameSystems headlessSystems() {
    FrameSystems s;
    s.pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
    s.deliverEvents = deliverFrameEvents;
    s.simulate = physicsStep;
    s.interpolate = physicsInterpolate;
    s.afterFrame = [] { AudioSystem::update(Time::unscaledDeltaTime()); };
    return s;
}

void attachScriptServices(ScriptHost& host) {
    host.uiAction = [](const std::string& verb, const std::string& path, std::string& error) {
        // On a failed lookup `error` is already filled, and it becomes the script's error message.
        SceneObject* target = resolveObjectPath(path, error);
        if (!target) {
            return false;
        }
        // The runner passes only three verbs, so whatever is neither press nor release is a click.
        UiAction action = verb == "press"     ? UiAction::Press
                          : verb == "release" ? UiAction::Release
                                              : UiAction::Click;
        return UiSystem::act(action, *target, error);
    };
    host.adsPolicy = [](const std::string& policy, std::string& error) {
        return AdService::configure(policy, error);
    };
}

int checkContentAndReport(const std::string& contentDir,
                          const std::function<void(const std::string&)>& print) {
    std::vector<std::string> errors = checkAllContent(contentDir);
    for (const std::string& e : errors) {
        print(e);
    }
    // The closing line is printed even when there is nothing to report. The result works as an
    // exit status, not a count: two errors print "content: 2 error(s)" and return 1.
    print(errors.empty() ? "content: no errors"
                         : "content: " + std::to_string(errors.size()) + " error(s)");
    return errors.empty() ? 0 : 1;
}

} // namespace jobsite

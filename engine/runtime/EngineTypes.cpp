/*
 * Runs the physics, render, audio, UI, ad and content-rule registrations in that order, on the
 * first call only.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/ads/HouseAdControl.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/ContentRules.h"
#include "engine/ui/UiTypes.h"

namespace jobsite {

void registerEngineTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set first, so a nested call returns at once.
    done = true;
    registerPhysicsTypes();
    registerRenderTypes();
    registerAudioTypes();
    registerUiTypes();
    registerAdTypes();
    registerEngineContentRules();
}

} // namespace jobsite

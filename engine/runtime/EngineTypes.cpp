#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiTypes.h"

namespace jobsite {

void registerEngineTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    registerAudioTypes();
    registerPhysicsTypes();
    registerUiTypes();
}

} // namespace jobsite

#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioTypes.h"

namespace jobsite {

void registerEngineTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    registerAudioTypes();
}

} // namespace jobsite

#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"

namespace jobsite {

void registerEngineTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    registerAudioTypes();
    registerRenderTypes();
}

} // namespace jobsite

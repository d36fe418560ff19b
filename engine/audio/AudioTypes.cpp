#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace jobsite {

void registerAudioTypes() {
    TypeRegistry::add<AudioSource>("AudioSource");
    TypeRegistry::add<AudioListener>("AudioListener");
}

} // namespace jobsite

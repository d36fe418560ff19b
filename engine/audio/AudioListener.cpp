/*
 * Keeps the listener on AudioSystem's list while it is enabled; registered_ lets onDestroy follow
 * onDisable without removing it twice.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace jobsite {

void AudioListener::onEnable() {
    if (!registered_) {
        AudioSystem::addListener(*this);
        registered_ = true;
    }
}

void AudioListener::onDisable() {
    if (registered_) {
        AudioSystem::removeListener(*this);
        registered_ = false;
    }
}

void AudioListener::onDestroy() {
    onDisable();
}

} // namespace jobsite

#include "game/kit/BackgroundMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/Settings.h"

#include <stdexcept>

namespace Velkora::Core {

void BackgroundMusic::start() {
    auto* source = getComponent<jobsite::AudioSource>();
    if (!source) {
        throw std::runtime_error("no AudioSource on the object");
    }
    // Mute before the first voice starts, so a player who turned music off never hears a note.
    jobsite::AudioSystem::setGroupMuted(jobsite::AudioGroup::Music,
                                        jobsite::Settings::getInt("music_enabled", 0) == 0);
    source->setGroup(jobsite::AudioGroup::Music);
    source->setLoop(true);
    if (!source->isPlaying()) {
        source->play();
    }
}

void BackgroundMusic::describe(jobsite::Describe&) {}

} // namespace Velkora::Core

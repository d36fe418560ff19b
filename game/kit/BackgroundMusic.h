#pragma once
// The kit's background music: the AudioSource on the same object, put in the music group and
// started when the behaviour starts, muted from the first sample while "music_enabled" is 0.
#include "engine/scene/Behaviour.h"

namespace Velkora::Core {

class BackgroundMusic : public jobsite::Behaviour {
public:
    void start() override;
    void describe(jobsite::Describe& d) override;
};

} // namespace Velkora::Core

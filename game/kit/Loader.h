#pragma once
// Makes sure one persistent kit manager exists: may stand in every scene that can be shown
// first; only the first to wake while none lives makes a copy of its template.
#include "engine/content/Prefab.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Velkora::Core {

class Loader : public jobsite::Behaviour {
public:
    // A template object carrying a VelkoraManager and a CoinsSystem.
    std::shared_ptr<jobsite::Prefab> gameManager;

    void awake() override;
    void describe(jobsite::Describe& d) override;
};

} // namespace Velkora::Core

#pragma once
// Shows its ad-related object only while ads are not removed.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace jobsite::game {

class RemoveAdsControl : public Behaviour {
public:
    Ref<SceneObject> ReklamNesnesi;

    void start() override;
    void describe(Describe& d) override;
};

} // namespace jobsite::game

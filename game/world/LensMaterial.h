#pragma once
// A lens of a traffic-light head: draws its own mesh with one material slot of the head's
// renderer, so that it brightens and dims with the head's lamp. The renderer draws only a
// mesh's first material, hence one lens object per lamp.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class MeshRenderer;
}

namespace jobsite::game {

class LensMaterial : public Behaviour {
public:
    Ref<MeshRenderer> head; // the head's renderer
    int slot = 2;           // its material slot this lens shows

    void describe(Describe& d) override;
    // After every awake, so it picks up the head's own copies of the lens materials.
    void start() override;
};

} // namespace jobsite::game

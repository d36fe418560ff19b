#pragma once
// What a liftable container (a skip the crane slings) holds: the loose loads of its level that
// rest inside its walls. A load counts as it comes to rest inside, with a delivery line, and
// stops counting if it leaves again; a delivery trigger takes the container as set down only
// while it holds all it was given to carry.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace jobsite {
class SceneObject;
}

namespace jobsite::game {

class ContainerLoad : public Behaviour {
public:
    std::vector<Ref<SceneObject>> loads; // what the container is to carry
    Vec3 inner{3, 1, 3};                 // the room inside its walls, from its floor up
    float floor = 0;                     // the floor's top, above the container's origin

    void describe(Describe& d) override;
    void fixedUpdate() override;

    // Loads resting inside now.
    int held() const;
    // Every load it was given rests inside.
    bool full() const { return !loads.empty() && held() == static_cast<int>(loads.size()); }

    // Whether a world point lies in the room inside the walls.
    bool inside(Vec3 world) const;

private:
    struct Watch {
        float still = 0; // seconds at rest inside
        bool counted = false;
        bool announced = false; // its delivery line written, once however often it is put back
    };
    std::vector<Watch> watch_;
    int announced_ = 0;
};

} // namespace jobsite::game

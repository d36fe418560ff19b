#pragma once
// A polyline drawn as a ribbon that turns to face the camera, e.g. a crane rope. Widths are
// metres, interpolated from the first point to the last, times widthMultiplier.
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace jobsite {

class LineRenderer : public Behaviour {
public:
    std::vector<Vec3> positions; // world space, or the object's frame without useWorldSpace
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    std::shared_ptr<Material> material; // null: black
    bool useWorldSpace = true;

    ~LineRenderer() override;
    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n) { positions.resize(static_cast<std::size_t>(std::max(n, 0))); }
    // Ignored outside 0..positionCount()-1.
    void setPosition(int index, Vec3 p);
    // The points in world space.
    std::vector<Vec3> worldPositions() const;

    static const std::vector<LineRenderer*>& all();
};

} // namespace jobsite

#pragma once
// Draws a generated primitive (see PrimitiveMesh) of `size` metres in its object's frame, with
// the first of its materials; a light grey default when it has none.
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace jobsite {

class MeshRenderer : public Behaviour {
public:
    PrimitiveType mesh = PrimitiveType::Box;
    Vec3 size{1, 1, 1}; // metres along the object's x, y, z (diameters for round shapes)
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    ~MeshRenderer() override;
    void describe(Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    // The first material, or null.
    Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
    void setMaterial(std::shared_ptr<Material> m);

    static const std::vector<MeshRenderer*>& all();

private:
    friend class Renderer;
    // The renderer's bookkeeping for the cached sun shadow map.
    uint64_t seenWorldVersion_ = 0;
    Mat4 movedFrom_{1.0f}; // where it stood when it last counted as moving
    bool seen_ = false;
    bool moving_ = false;      // moved lately: kept out of the static map once it has gone far
    int stillFrames_ = 0;      // frames without moving since it last moved
    Mat4 staticFrom_{1.0f};    // its model matrix when the static map was last drawn with it
    bool inStaticMap_ = false; // drawn into the static map when it was last drawn
    bool castsStatic_ = false; // belongs in the static map this frame
};

} // namespace jobsite

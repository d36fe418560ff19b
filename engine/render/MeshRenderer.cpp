/*
 * Holds what is needed to draw one primitive and keeps itself in a shared list while enabled.
 * all() returns that list of plain pointers.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderList.h"

namespace jobsite {

MeshRenderer::~MeshRenderer() {
    // Leaves no dangling pointer in the list if the object dies while enabled.
    RenderList<MeshRenderer>::remove(this);
}

void MeshRenderer::describe(Describe& d) {
    d.field("mesh", mesh);
    d.field("size", size);
    d.field("materials", materials);
    d.field("castShadows", castShadows);
    d.field("receiveShadows", receiveShadows);
}

void MeshRenderer::onEnable() {
    RenderList<MeshRenderer>::add(this);
}

void MeshRenderer::onDisable() {
    RenderList<MeshRenderer>::remove(this);
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    // Only the first slot is replaced; further materials stay as they are.
    if (materials.empty()) {
        materials.push_back(std::move(m));
    } else {
        materials[0] = std::move(m);
    }
}

const std::vector<MeshRenderer*>& MeshRenderer::all() {
    return RenderList<MeshRenderer>::all();
}

} // namespace jobsite

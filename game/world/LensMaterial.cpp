/*
 * At start, puts the material from one slot of the head's renderer on this object's own renderer.
 * The head must be set; without an own renderer, or with a slot outside the head's list, it logs
 * and changes nothing.
 */
#include "game/world/LensMaterial.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace jobsite::game {

void LensMaterial::describe(Describe& d) {
    d.field("head", head);
    d.field("slot", slot);
}

void LensMaterial::start() {
    MeshRenderer& source = *head;
    MeshRenderer* own = object().getComponent<MeshRenderer>();
    if (!own || slot < 0 || static_cast<std::size_t>(slot) >= source.materials.size()) {
        logLine(object().path() + ": lens has no renderer, or its head no material slot " +
                std::to_string(slot));
        return;
    }
    own->setMaterial(source.materials[static_cast<std::size_t>(slot)]);
}

} // namespace jobsite::game

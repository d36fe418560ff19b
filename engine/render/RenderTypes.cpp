/*
 * Adds the render components to the type registry under fixed strings, then has Material register
 * its asset type.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"

namespace jobsite {

void registerRenderTypes() {
    // Keeps its value between calls, so a repeated call returns before adding any name twice.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    TypeRegistry::add<Camera>("Camera");
    TypeRegistry::add<MeshRenderer>("MeshRenderer");
    TypeRegistry::add<Light>("Light");
    TypeRegistry::add<LineRenderer>("LineRenderer");
    TypeRegistry::add<ParticleEmitter>("ParticleEmitter");
    TypeRegistry::add<RenderSettings>("RenderSettings");
    Material::registerAssetType();
}

} // namespace jobsite

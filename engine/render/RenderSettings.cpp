/*
 * Keeps enabled settings components on a shared list and gives the renderer the front one, so a
 * frame calls current() without searching the scene.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderList.h"

namespace jobsite {

RenderSettings::~RenderSettings() {
    RenderList<RenderSettings>::remove(this);
}

void RenderSettings::describe(Describe& d) {
    d.field("skyTopColor", skyTopColor);
    d.field("skyHorizonColor", skyHorizonColor);
    d.field("groundColor", groundColor);
    d.field("ambientIntensity", ambientIntensity);
    d.field("fog", fog);
    d.field("fogColor", fogColor);
    d.field("fogStartDistance", fogStartDistance);
    d.field("fogEndDistance", fogEndDistance);
}

void RenderSettings::onEnable() {
    RenderList<RenderSettings>::add(this);
}

void RenderSettings::onDisable() {
    RenderList<RenderSettings>::remove(this);
}

const RenderSettings& RenderSettings::current() {
    // Built on the first call and kept for the program's life, so the fallback reference stays
    // good with no component alive.
    static const RenderSettings defaults;
    const auto& live = RenderList<RenderSettings>::all();
    return live.empty() ? defaults : *live.front();
}

} // namespace jobsite

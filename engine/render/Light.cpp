/*
 * Keeps enabled lights in a shared RenderList that all() exposes; enabling adds a light, disabling
 * or destruction removes it, so the list holds no pointer to a destroyed light.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderList.h"

namespace jobsite {

const EnumNames& enumNames(LightType) {
    // The numbers follow the enumerators' declaration order, so reordering LightType means
    // changing both.
    static const EnumNames names{{"Directional", 0}, {"Point", 1}, {"Spot", 2}};
    return names;
}

const EnumNames& enumNames(LightShadows) {
    static const EnumNames names{{"None", 0}, {"Hard", 1}, {"Soft", 2}};
    return names;
}

Light::~Light() {
    RenderList<Light>::remove(this);
}

void Light::describe(Describe& d) {
    d.field("type", type);
    d.field("color", color);
    d.field("intensity", intensity);
    d.field("range", range);
    d.field("spotAngle", spotAngle);
    d.field("shadows", shadows);
}

void Light::onEnable() {
    RenderList<Light>::add(this);
}

void Light::onDisable() {
    RenderList<Light>::remove(this);
}

const std::vector<Light*>& Light::all() {
    return RenderList<Light>::all();
}

} // namespace jobsite

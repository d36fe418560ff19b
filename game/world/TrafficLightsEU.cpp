/*
 * Runs one traffic-light head through numbered phases and shows each phase from a table of lamp
 * states. awake prepares the lens materials and lights, start picks the first phase, and update
 * advances the phase and repaints only when it has changed. Heads do not talk to each other: those
 * of both directions step through the same phases on their own and read different halves of a
 * table row, so they agree only while their direction_time and starting phase are equal.
 */
#include "game/world/TrafficLightsEU.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>

namespace jobsite::game {
namespace {

// Materials are assets and so not copyable; a head's lens takes the look field by field.
std::shared_ptr<Material> copyOf(const Material& m) {
    // Only the fields listed here reach the copy; a property left out would keep its default on
    // the lens.
    auto c = std::make_shared<Material>();
    c->color = m.color;
    c->emissionColor = m.emissionColor;
    c->keywords = m.keywords;
    c->texture = m.texture;
    c->smoothness = m.smoothness;
    c->metallic = m.metallic;
    c->tiling = m.tiling;
    return c;
}

} // namespace

const EnumNames& enumNames(Crossway_Direction) {
    static const EnumNames names{{"DIRECTION1", 0}, {"DIRECTION2", 1}};
    return names;
}

const Color TrafficLightsEU::kLit{1, 1, 1, 1};
// A fifth of full brightness rather than black, so an unlit lens can still be seen.
const Color TrafficLightsEU::kDark{0.2f, 0.2f, 0.2f, 1};

const std::vector<int>& TrafficLightsEU::defaultStatusTable() {
    // Per phase: DIRECTION1 red, yellow, green, then DIRECTION2 red, yellow, green.
    static const std::vector<int> table{
        1, 0, 0, 0, 0, 1, // 0: direction 2 goes
        1, 0, 0, 0, 1, 0, // 1
        1, 0, 0, 1, 0, 0, // 2: all red
        1, 1, 0, 1, 0, 0, // 3
        0, 0, 1, 1, 0, 0, // 4: direction 1 goes
        0, 1, 0, 1, 0, 0, // 5
        1, 0, 0, 1, 0, 0, // 6: all red
        1, 0, 0, 1, 1, 0, // 7
        0, 0, 0, 0, 0, 0, // 8: blinking, off
        0, 1, 0, 0, 1, 0, // 9: blinking, yellow
        0, 0, 0, 0, 0, 0, // 10: dark
    };
    return table;
}

void TrafficLightsEU::describe(Describe& d) {
    d.field("traffic_light_active", traffic_light_active);
    d.field("traffic_light_out_of_order_mode", traffic_light_out_of_order_mode);
    d.field("crossway_direction", crossway_direction);
    d.field("direction_time", direction_time);
    d.field("direction1_light_red_mat_index", direction1_light_red_mat_index);
    d.field("direction1_light_yellow_mat_index", direction1_light_yellow_mat_index);
    d.field("direction1_light_green_mat_index", direction1_light_green_mat_index);
    d.field("use_real_lights", use_real_lights);
    d.field("traffic_light_type_single", traffic_light_type_single);
    d.field("real_lights_range", real_lights_range);
    d.field("cast_shadows", cast_shadows);
    d.field("traffic_lights_mode", traffic_lights_mode);
    d.field("traffic_lights_counter", traffic_lights_counter);
    d.field("traffic_lights_last_frame_mode", traffic_lights_last_frame_mode);
    d.field("traffic_light_renderer", traffic_light_renderer);
    d.field("lightsource_red1", lightsource_red1);
    d.field("lightsource_yellow1", lightsource_yellow1);
    d.field("lightsource_green1", lightsource_green1);
    d.field("lightsource_red2", lightsource_red2);
    d.field("lightsource_yellow2", lightsource_yellow2);
    d.field("lightsource_green2", lightsource_green2);
    d.field("traffic_lights_status_table", traffic_lights_status_table);
}

// Writes up to three references in the order red, yellow, green, so set must have room for three.
// A child that is missing or has no Light is logged and its entry stays empty, while the other
// lamps are still taken.
void TrafficLightsEU::takeLights(const char* red, const char* yellow, const char* green,
                                 Ref<Light>* set) {
    const char* names[3] = {red, yellow, green};
    const float intensities[3] = {0.5f, 0.4f, 0.3f};
    for (int l = 0; l < 3; ++l) {
        Transform* child = transform().find(names[l]);
        Light* light = child ? child->object().getComponent<Light>() : nullptr;
        if (!light) {
            logLine(object().path() + ": traffic light needs a child '" + names[l] +
                    "' with a Light");
            continue;
        }
        // Replaces the intensity the light was loaded with: 0.5 for red, 0.4 for yellow, 0.3 for
        // green.
        light->intensity = intensities[l];
        set[l] = light;
    }
}

void TrafficLightsEU::awake() {
    traffic_light_renderer = object().getComponent<MeshRenderer>();
    // The copies have to be in place during awake, because LensMaterial::start takes its material
    // from this list; a lens that took the shared one would not follow this head.
    if (MeshRenderer* r = traffic_light_renderer.get()) {
        // The lens colours are this head's own: the other direction's heads share the content
        // materials and must not change with it.
        for (std::size_t slot = kFirstLensSlot; slot < r->materials.size(); ++slot) {
            if (r->materials[slot]) {
                r->materials[slot] = copyOf(*r->materials[slot]);
            }
        }
        // Too few slots are only logged; show checks each slot itself, so the lenses that do exist
        // keep working.
        if (r->materials.size() < kFirstLensSlot + 3) {
            logLine(object().path() + ": traffic light renderer has " +
                    std::to_string(r->materials.size()) +
                    " material slots; its lenses need slots 2, 3 and 4");
        }
    } else {
        logLine(object().path() + ": traffic light has no MeshRenderer for its lenses");
    }

    Ref<Light> first[3];
    Ref<Light> second[3];
    takeLights("LightRed1", "LightYellow1", "LightGreen1", first);
    // A single head leaves the second set empty, and the assignments below then clear any
    // second-set references that were loaded.
    if (!traffic_light_type_single) {
        takeLights("LightRed2", "LightYellow2", "LightGreen2", second);
    }
    lightsource_red1 = first[0];
    lightsource_yellow1 = first[1];
    lightsource_green1 = first[2];
    lightsource_red2 = second[0];
    lightsource_yellow2 = second[1];
    lightsource_green2 = second[2];

    const int sets = traffic_light_type_single ? 1 : 2;
    for (int s = 0; s < sets; ++s) {
        for (Ref<Light>& ref : s == 0 ? first : second) {
            Light* light = ref.get();
            if (!light) {
                continue;
            }
            if (!use_real_lights) {
                // The references to destroyed lights are not read afterwards, since show skips the
                // lights while use_real_lights is off. Switching it on later does not bring them
                // back.
                destroy(*light);
                continue;
            }
            light->range = real_lights_range;
            // Shadows are only ever taken away here; with cast_shadows on, each light keeps its
            // own shadow mode.
            if (!cast_shadows) {
                light->shadows = LightShadows::None;
            }
        }
    }
}

// Overrides whatever phase and counter were loaded. An inactive head goes dark even if it is also
// marked out of order.
void TrafficLightsEU::start() {
    if (!traffic_light_active) {
        traffic_lights_mode = 10;
    } else {
        traffic_lights_mode = traffic_light_out_of_order_mode ? 8 : 0;
    }
    traffic_lights_counter = 0;
    // No phase has the number -1, so the first update is sure to paint the lamps.
    traffic_lights_last_frame_mode = -1;
}

void TrafficLightsEU::update() {
    // Stepping comes before the comparison, so a phase that begins in this frame is also shown in
    // it. Phase 10 is never stepped and is painted once.
    stepPhases(Time::deltaTime());
    if (traffic_lights_mode != traffic_lights_last_frame_mode) {
        show();
        traffic_lights_last_frame_mode = traffic_lights_mode;
    }
}

void TrafficLightsEU::stepPhases(float dt) {
    // Ascending order on purpose: a phase that ends hands over to a higher one, which takes
    // this frame's increment too. After 7 and 9 the frame's stepping ends.
    for (int phase = 0; phase <= 9; ++phase) {
        if (traffic_lights_mode != phase) {
            continue;
        }
        const bool blinking = phase >= 8;
        // The counter runs at 2 per second, or 3 while blinking. With direction_time 10 a green
        // phase ends at 20, after 10 seconds; the other normal phases end at 2, after one second,
        // and a blink phase after two thirds of a second.
        traffic_lights_counter += (blinking ? 3.0f : 2.0f) * dt;
        const float end =
            phase == 0 || phase == 4 ? 2.0f * static_cast<float>(direction_time) : 2.0f;
        if (traffic_lights_counter < end) {
            continue;
        }
        traffic_lights_counter = 0;
        if (phase == 7 || phase == 9) {
            // Phase 7 closes the normal cycle and 9 the blinking one. Simply adding one would send
            // a working light into the blinking and a blinking one into the dark phase.
            traffic_lights_mode = phase == 7 ? 0 : 8;
            break;
        }
        traffic_lights_mode = phase + 1;
    }
}

void TrafficLightsEU::show() {
    MeshRenderer* renderer = traffic_light_renderer.get();
    Ref<Light>* sets[2][3] = {{&lightsource_red1, &lightsource_yellow1, &lightsource_green1},
                              {&lightsource_red2, &lightsource_yellow2, &lightsource_green2}};
    const int direction = static_cast<int>(crossway_direction);
    for (int lamp = 0; lamp < 3; ++lamp) {
        // The row is the phase and the column is direction times 3 plus lamp: phase 4, direction
        // value 1, red gives 24 + 3 + 0 = 27, which holds 1 in the default table, so red is lit.
        // at() throws if a loaded table is too short.
        const bool lit = traffic_lights_status_table.at(static_cast<std::size_t>(
                             traffic_lights_mode * 6 + direction * 3 + lamp)) != 0;
        const std::size_t slot = static_cast<std::size_t>(kFirstLensSlot + lamp);
        // Missing slots and empty material entries are passed over, so an incomplete head still
        // switches its lights.
        if (renderer && slot < renderer->materials.size() && renderer->materials[slot]) {
            renderer->materials[slot]->color = lit ? kLit : kDark;
        }
        if (!use_real_lights) {
            continue;
        }
        // Both sets of a double head belong to the same direction, so the same lamp is switched
        // alike in each.
        for (int s = 0; s < (traffic_light_type_single ? 1 : 2); ++s) {
            if (Light* light = sets[s][lamp]->get()) {
                light->setEnabled(lit);
            }
        }
    }
}

} // namespace jobsite::game

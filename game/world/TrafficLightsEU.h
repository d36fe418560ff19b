#pragma once
// One traffic-light head: red, red and yellow, green, yellow, red. Every head keeps its own
// clock and reads the same phase table, so the two directions of a crossing that start in the
// same frame stay in opposition with no controller between them. A head may also blink yellow
// (out of order) or stay dark; that choice is made once, before its first frame.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace jobsite {
class Light;
class MeshRenderer;
} // namespace jobsite

namespace jobsite::game {

enum class Crossway_Direction { DIRECTION1 = 0, DIRECTION2 = 1 };
const EnumNames& enumNames(Crossway_Direction);

class TrafficLightsEU : public Behaviour {
public:
    static constexpr int kPhaseCount = 11;
    static constexpr int kFirstLensSlot = 2; // red 2, yellow 3, green 4
    static const Color kLit;                 // (1, 1, 1, 1)
    static const Color kDark;                // (0.2, 0.2, 0.2, 1)
    // Lit lamps per phase, direction and lamp: index phase * 6 + direction * 3 + lamp.
    static const std::vector<int>& defaultStatusTable();

    bool traffic_light_active = true;             // false: dark for good
    bool traffic_light_out_of_order_mode = false; // true: blinks yellow
    Crossway_Direction crossway_direction = Crossway_Direction::DIRECTION1;
    int direction_time = 5;                    // seconds of green for each direction
    int direction1_light_red_mat_index = 2;    // kept for content; the lamps use slots 2 to 4
    int direction1_light_yellow_mat_index = 3; // "
    int direction1_light_green_mat_index = 4;  // "
    bool use_real_lights = true;
    bool traffic_light_type_single = true; // false: a second set of lights mirrors the first
    float real_lights_range = 10;          // metres
    bool cast_shadows = true;
    int traffic_lights_mode = 0;      // current phase, 0 to 10
    float traffic_lights_counter = 0; // twice (three times when blinking) the phase's seconds
    int traffic_lights_last_frame_mode = -1; // phase last shown; -1 shows the next one
    Ref<MeshRenderer> traffic_light_renderer;
    Ref<Light> lightsource_red1, lightsource_yellow1, lightsource_green1;
    Ref<Light> lightsource_red2, lightsource_yellow2, lightsource_green2;
    std::vector<int> traffic_lights_status_table = defaultStatusTable(); // 1 = lit

    void describe(Describe& d) override;
    void awake() override;
    void start() override;
    void update() override;

private:
    void takeLights(const char* red, const char* yellow, const char* green, Ref<Light>* set);
    void stepPhases(float dt);
    void show();
};

} // namespace jobsite::game

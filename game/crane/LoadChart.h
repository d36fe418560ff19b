#pragma once
// The crane's rated capacities: kg by working radius (m, columns) and boom length (m, rows),
// one table on fully set outriggers and one on wheels. Read from a text asset a designer
// edits. Between the listed points the rating is interpolated in both; inside the first
// radius it is the first column's; a boom shorter or longer than the listed ones takes the
// nearest row; past the last radius nothing is rated (0 kg).
#include "engine/scene/Describe.h"

#include <string>
#include <vector>

namespace jobsite::game {

struct LoadChart {
    std::vector<float> radii;                     // m, ascending
    std::vector<float> boomLengths;               // m, ascending
    std::vector<std::vector<float>> onOutriggers; // kg, a row per boom length
    std::vector<std::vector<float>> onWheels;     // kg, a row per boom length

    void describe(Describe& d);

    // Empty when the tables fit their axes; else what is wrong, naming the member.
    std::string problem() const;
    // Rated capacity in kg; 0 for a chart with a problem.
    float capacity(float radius, float boomLength, bool outriggersSet) const;

    // Reads the text asset `name`; false with `error` naming the asset and the member.
    static bool load(const std::string& name, LoadChart& chart, std::string& error);
};

} // namespace jobsite::game

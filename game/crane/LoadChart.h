#pragma once
// The crane's rated capacities: kg at the hook (hook block and what hangs on it) by working
// radius (m, columns) and boom length (m, rows), on fully set outriggers and on wheels, read
// from a text asset. Each support has its slew sectors: the boom over the front, the sides,
// the rear, each up to `upTo` degrees from straight ahead (either side), with its own table
// and the tipping loads it was rated from. A chart without sectors (the older form) has one
// table per support, `onOutriggers` and `onWheels`, for every direction.
// Between the listed points the rating is interpolated in radius and boom length; inside the
// first radius it is the first column's; a boom shorter or longer than the listed ones takes
// the nearest row; past the last radius nothing is rated (0 kg).
#include "engine/scene/Describe.h"

#include <string>
#include <vector>

namespace jobsite::game {

using ChartTable = std::vector<std::vector<float>>; // kg, a row per boom length

struct ChartSector {
    std::string name;   // "front", "side", "rear"
    float upTo = 180;   // degrees from straight ahead where the next sector begins
    ChartTable rated;   // kg
    ChartTable tipping; // kg at which the truck tips there, for the record; may be empty

    void describe(Describe& d);
};

struct LoadChart {
    std::vector<float> radii;       // m, ascending
    std::vector<float> boomLengths; // m, ascending
    std::vector<ChartSector> outriggerSectors;
    std::vector<ChartSector> wheelSectors;
    ChartTable onOutriggers; // the older form: every direction
    ChartTable onWheels;

    void describe(Describe& d);

    // Empty when the tables fit their axes; else what is wrong, naming the member.
    std::string problem() const;
    // Rated capacity in kg with the boom `slew` degrees from straight ahead (either way);
    // 0 for a chart with a problem.
    float capacity(float radius, float boomLength, bool outriggersSet, float slew = 0) const;
    // The sector (or older table) that rates a boom `slew` degrees from straight ahead.
    const ChartTable& tableFor(bool outriggersSet, float slew) const;
    // Its name: "front", "side", "rear"; "" for the older form.
    std::string sectorName(bool outriggersSet, float slew) const;

    // Reads the text asset `name`; false with `error` naming the asset and the member.
    static bool load(const std::string& name, LoadChart& chart, std::string& error);

private:
    const ChartSector* sectorFor(bool outriggersSet, float slew) const;
};

} // namespace jobsite::game

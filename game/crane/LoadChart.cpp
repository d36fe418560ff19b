/*
 * Reads a load chart from a JSON text asset and gives the capacity at a radius and boom length by
 * blending neighbouring table values. Rows follow boomLengths and columns follow radii. load and
 * capacity both go through problem first, so the index arithmetic can rely on rising axes and full
 * rows.
 */
#include "game/crane/LoadChart.h"

#include "engine/content/Assets.h"
#include "engine/content/JsonRecord.h"
#include "engine/content/TextAsset.h"

#include <algorithm>
#include <cstddef>

namespace jobsite::game {
namespace {

bool ascending(const std::vector<float>& v) {
    // Equal neighbours are refused too, because spanOf divides by the gap between them.
    return !v.empty() && std::is_sorted(v.begin(), v.end()) &&
           std::adjacent_find(v.begin(), v.end()) == v.end();
}

// Index i and weight t so that the value sits between axis[i] and axis[i + 1].
struct Span {
    std::size_t i = 0;
    float t = 0;
};
Span spanOf(const std::vector<float>& axis, float x) {
    // The single-entry test must come first, since size() - 2 below would wrap around.
    if (axis.size() == 1 || x <= axis.front()) {
        return {0, 0};
    }
    if (x >= axis.back()) {
        return {axis.size() - 2, 1};
    }
    // Steps back from the first entry above x: with axis 3, 5, 10 and x = 6, i is 1 and t is 0.2.
    std::size_t i =
        static_cast<std::size_t>(std::upper_bound(axis.begin(), axis.end(), x) - axis.begin() - 1);
    return {i, (x - axis[i]) / (axis[i + 1] - axis[i])};
}

float along(const std::vector<float>& row, const Span& s) {
    if (row.size() == 1) {
        return row[0];
    }
    return row[s.i] + (row[s.i + 1] - row[s.i]) * s.t;
}

} // namespace

void LoadChart::describe(Describe& d) {
    d.field("radii", radii);
    d.field("boomLengths", boomLengths);
    d.field("onOutriggers", onOutriggers);
    d.field("onWheels", onWheels);
}

std::string LoadChart::problem() const {
    if (!ascending(radii)) {
        return "radii: needs one or more radii, rising";
    }
    if (!ascending(boomLengths)) {
        return "boomLengths: needs one or more boom lengths, rising";
    }
    for (const auto* table : {&onOutriggers, &onWheels}) {
        const char* name = table == &onOutriggers ? "onOutriggers" : "onWheels";
        if (table->size() != boomLengths.size()) {
            return std::string(name) + ": needs a row per boom length";
        }
        for (const auto& row : *table) {
            if (row.size() != radii.size()) {
                return std::string(name) + ": needs a value per radius in every row";
            }
        }
    }
    return {};
}

float LoadChart::capacity(float radius, float boomLength, bool outriggersSet) const {
    // Past the last radius nothing may be lifted, whereas a boom length outside its axis takes the
    // nearest end row.
    if (!problem().empty() || radius > radii.back()) {
        return 0;
    }
    const auto& table = outriggersSet ? onOutriggers : onWheels;
    const Span r = spanOf(radii, radius);
    const Span b = spanOf(boomLengths, boomLength);
    const float shorter = along(table[b.i], r);
    if (table.size() == 1) {
        return shorter;
    }
    const float longer = along(table[b.i + 1], r);
    // With 10 and 8 from the two rows and b.t = 0.25, the result is 9.5.
    return shorter + (longer - shorter) * b.t;
}

bool LoadChart::load(const std::string& name, LoadChart& chart, std::string& error) {
    std::shared_ptr<TextAsset> asset = Assets::loadText(name);
    if (!asset) {
        error = name + ": no such text asset";
        return false;
    }
    // Filled separately so that the caller's chart stays untouched on failure.
    LoadChart read;
    if (!readJsonRecord(asset->text(), read, error)) {
        error = name + ": " + error;
        return false;
    }
    if (std::string p = read.problem(); !p.empty()) {
        error = name + ": " + p;
        return false;
    }
    chart = std::move(read);
    return true;
}

} // namespace jobsite::game

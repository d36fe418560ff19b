/*
 * Rates a lift from tables of kg by radius and boom length. load() parses a text asset and accepts
 * it only if problem() finds nothing wrong; capacity() repeats that check, chooses a table by
 * support and slew, and interpolates in it, first along the radius and then between boom lengths.
 * The lookup helpers index without bounds checks, so they depend on problem() having passed.
 */
#include "game/crane/LoadChart.h"

#include "engine/content/Assets.h"
#include "engine/content/JsonRecord.h"
#include "engine/content/TextAsset.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace jobsite::game {
namespace {

// is_sorted alone lets equal neighbours through; adjacent_find rejects them, since two equal axis
// values would make spanOf() divide by zero.
bool ascending(const std::vector<float>& v) {
    return !v.empty() && std::is_sorted(v.begin(), v.end()) &&
           std::adjacent_find(v.begin(), v.end()) == v.end();
}

// Index i and weight t so that the value sits between axis[i] and axis[i + 1].
struct Span {
    std::size_t i = 0;
    float t = 0;
};
Span spanOf(const std::vector<float>& axis, float x) {
    // A one-point axis has no second point to lean on, so index 0 is returned and callers must not
    // read i + 1 for it.
    if (axis.size() == 1 || x <= axis.front()) {
        return {0, 0};
    }
    // Index size - 2 with weight 1 gives exactly the last point while i + 1 stays inside the axis.
    if (x >= axis.back()) {
        return {axis.size() - 2, 1};
    }
    // upper_bound finds the first point above x, so the one before it starts the span. On the axis
    // 4, 6, 8, x = 7 gives i = 1 and t = 0.5, and x = 6 gives i = 1 and t = 0.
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

// Empty when `table` has a row per boom length and a value per radius in each.
std::string shapeProblem(const ChartTable& table, std::size_t rows, std::size_t columns) {
    if (table.size() != rows) {
        return "needs a row per boom length";
    }
    for (const auto& row : table) {
        if (row.size() != columns) {
            return "needs a value per radius in every row";
        }
    }
    return {};
}

// Folds a slew of either sign and any number of turns into 0 to 180 degrees: -330 becomes 330 and
// then 30, and 540 becomes 180.
float slewFromAhead(float slew) {
    const float a = std::fmod(std::fabs(slew), 360.0f);
    return a > 180 ? 360 - a : a;
}

} // namespace

void ChartSector::describe(Describe& d) {
    d.field("name", name);
    d.field("upTo", upTo);
    d.field("rated", rated);
    d.field("tipping", tipping);
}

void LoadChart::describe(Describe& d) {
    d.field("radii", radii);
    d.field("boomLengths", boomLengths);
    d.field("outriggerSectors", outriggerSectors);
    d.field("wheelSectors", wheelSectors);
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
    const std::size_t rows = boomLengths.size();
    const std::size_t columns = radii.size();
    for (const bool outriggers : {true, false}) {
        const auto& sectors = outriggers ? outriggerSectors : wheelSectors;
        // The older tables are checked just for a support without sectors, matching tableFor(),
        // which ignores them once sectors exist.
        if (sectors.empty()) {
            if (std::string p = shapeProblem(outriggers ? onOutriggers : onWheels, rows, columns);
                !p.empty()) {
                return std::string(outriggers ? "onOutriggers" : "onWheels") + ": " + p;
            }
            continue;
        }
        // Names the member only once something is wrong: this runs with every look-up.
        auto at = [&](std::size_t i, const char* member) {
            return std::string(outriggers ? "outriggerSectors" : "wheelSectors") + "[" +
                   std::to_string(i) + "]." + member + ": ";
        };
        float from = 0;
        for (std::size_t i = 0; i < sectors.size(); ++i) {
            const ChartSector& s = sectors[i];
            // Ends of 30, 120, 180 pass; 30, 120 fails at index 1 because the last sector must
            // reach 180, or some directions would have no rating.
            if (s.upTo <= from || s.upTo > 180 || (i + 1 == sectors.size() && s.upTo != 180)) {
                return at(i, "upTo") + "sectors need rising ends, the last at 180 degrees";
            }
            from = s.upTo;
            if (std::string p = shapeProblem(s.rated, rows, columns); !p.empty()) {
                return at(i, "rated") + p;
            }
            if (!s.tipping.empty()) {
                if (std::string p = shapeProblem(s.tipping, rows, columns); !p.empty()) {
                    return at(i, "tipping") + p;
                }
            }
        }
    }
    return {};
}

const ChartSector* LoadChart::sectorFor(bool outriggersSet, float slew) const {
    const auto& sectors = outriggersSet ? outriggerSectors : wheelSectors;
    if (sectors.empty()) {
        return nullptr;
    }
    const float a = slewFromAhead(slew);
    for (const ChartSector& s : sectors) {
        // A boom exactly on a boundary belongs to the sector that ends there.
        if (a <= s.upTo) {
            return &s;
        }
    }
    return &sectors.back();
}

const ChartTable& LoadChart::tableFor(bool outriggersSet, float slew) const {
    if (const ChartSector* s = sectorFor(outriggersSet, slew)) {
        return s->rated;
    }
    return outriggersSet ? onOutriggers : onWheels;
}

std::string LoadChart::sectorName(bool outriggersSet, float slew) const {
    const ChartSector* s = sectorFor(outriggersSet, slew);
    return s ? s->name : std::string();
}

float LoadChart::capacity(float radius, float boomLength, bool outriggersSet, float slew) const {
    // The radius test must come before spanOf(), which would otherwise hold a too distant radius
    // at the last column and give it a rating. A radius equal to the last one is still rated.
    if (!problem().empty() || radius > radii.back()) {
        return 0;
    }
    const ChartTable& table = tableFor(outriggersSet, slew);
    const Span r = spanOf(radii, radius);
    const Span b = spanOf(boomLengths, boomLength);
    const float shorter = along(table[b.i], r);
    if (table.size() == 1) {
        return shorter;
    }
    const float longer = along(table[b.i + 1], r);
    // Example: halfway between two radii, a row of 10000 and 8000 gives 9000, and the longer
    // boom's 8000 and 6000 gives 7000. A quarter of the way to the longer boom, the result is 8500
    // kg.
    return shorter + (longer - shorter) * b.t;
}

bool LoadChart::load(const std::string& name, LoadChart& chart, std::string& error) {
    std::shared_ptr<TextAsset> asset = Assets::loadText(name);
    if (!asset) {
        error = name + ": no such text asset";
        return false;
    }
    // Parsed into a local first, so the caller's chart keeps its old contents on any failure.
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

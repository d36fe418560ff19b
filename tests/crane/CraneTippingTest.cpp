// The load chart against the physics: the yard's crane truck, posed at a chart point (slew,
// boom length, radius) with the hook block made as heavy as a load, stands at 90 % of the
// tipping load tools/make-load-chart worked out for that point and tips at 110 % of it; and
// the chart itself rates 85 % of those figures on outriggers and 75 % on wheels, no more, in
// every sector.
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookCrane.h"
#include "game/crane/LoadChart.h"
#include "game/crane/LoadMomentIndicator.h"
#include "game/crane/SuperstructureLoads.h"
#include "tests/support/ShippedSceneTest.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

constexpr const char* kSuper = "/CraneTruck/Superstructure";

float horizontal(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Degrees the truck body leans from level, about either horizontal axis.
float lean(const Transform& t) {
    const Vec3 up = t.rotation() * Vec3(0, 1, 0);
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

TEST(LoadChartShapeTest, RatesEachSectorAtItsMarginOfTheTippingLoadAndLikeARealCrane) {
    ASSERT_TRUE(ContentLoader::install(JOBSITE_CONTENT_DIR));
    LoadChart chart;
    std::string error;
    ASSERT_TRUE(LoadChart::load("load_chart", chart, error)) << error;
    ASSERT_EQ(chart.problem(), "");
    for (const bool outriggers : {true, false}) {
        const auto& sectors = outriggers ? chart.outriggerSectors : chart.wheelSectors;
        ASSERT_EQ(sectors.size(), 3u);
        const float margin = outriggers ? 0.85f : 0.75f;
        for (const ChartSector& s : sectors) {
            SCOPED_TRACE(std::string(outriggers ? "outriggers " : "wheels ") + s.name);
            for (std::size_t b = 0; b < chart.boomLengths.size(); ++b) {
                for (std::size_t r = 0; r < chart.radii.size(); ++r) {
                    EXPECT_LE(s.rated[b][r], margin * s.tipping[b][r] + 10)
                        << chart.boomLengths[b] << " m boom at " << chart.radii[r] << " m";
                }
            }
        }
    }
    // Over the front on outriggers with the longest boom, as a real truck crane's chart falls.
    const float longest = chart.boomLengths.back();
    const float ratio = chart.capacity(20, longest, true, 0) / chart.capacity(7, longest, true, 0);
    EXPECT_NEAR(ratio, 0.5f, 0.08f);
    // The sides of a truck on its wheels are its weakest; its pads stand it far firmer.
    EXPECT_LT(chart.capacity(12, 15.9f, false, 90), chart.capacity(12, 15.9f, false, 0));
    EXPECT_LT(chart.capacity(12, 15.9f, false, 90), chart.capacity(12, 15.9f, true, 90));
}

class CraneTippingTest : public ShippedSceneTest {
protected:
    void hold(const char* button, int n) {
        at<UIButton>(button).press();
        frames(n);
        at<UIButton>(button).release();
    }
    // Puts the boom `slew` degrees round, its sections `runOut` m out each, luffed so that the
    // rope hangs at `radius` from the slewing axis.
    void pose(float slew, float runOut, float radius) {
        CraneController& crane = at<CraneController>(kSuper);
        SuperstructureLoads& loads = at<SuperstructureLoads>(kSuper);
        crane.rotationCrane->setLocalRotation(math::fromEuler(0, slew, 0));
        const Vec3 retracted[] = {crane.forArrow_0, crane.forArrow_1, crane.forArrow_2,
                                  crane.forArrow_3};
        for (int i = 0; i < 4; ++i) {
            crane.arrowFor.at(i)->setLocalPosition(retracted[i] + Vec3(0, 0, runOut));
        }
        float lo = 0, hi = -crane.minValueArrow0;
        for (int i = 0; i < 40; ++i) {
            const float mid = (lo + hi) / 2;
            crane.arrow0->setLocalRotation(math::fromEuler(-mid, 0, 0));
            const float r = horizontal(loads.ropeTop() - crane.rotationCrane->position());
            (r > radius ? lo : hi) = mid;
        }
    }
};

// One chart point: the support, the slew (degrees from ahead), the boom row and the radius.
struct TipPoint {
    const char* what;
    bool outriggers;
    float slew;
    std::size_t row;
    float radius;
};

TEST_F(CraneTippingTest, StandsBelowTheToolsTippingLoadAndTipsAboveIt) {
    const TipPoint points[] = {
        {"on outriggers over the front, longest boom at 20 m", true, 0, 4, 20},
        {"on outriggers over the rear, longest boom at 20 m", true, 180, 4, 20},
        {"on outriggers over the left side's front end, longest boom at 20 m", true, -54, 4, 20},
        {"on wheels over the right side, 15.9 m boom at 12 m", false, 90, 2, 12},
        {"on wheels over the rear, 11.8 m boom at 8 m", false, 180, 1, 8},
    };
    for (const TipPoint& p : points) {
        SCOPED_TRACE(p.what);
        loadScene("Yard", 60);
        if (p.outriggers) {
            hold("/Controls/BeamsOut", 260);
            hold("/Controls/LegsDown", 210);
        }
        at<UIButton>("/Controls/CraneEngine").click();
        frames(40);
        tap(KeyCode::K);
        tap(KeyCode::O);
        frames(30);
        LoadMomentIndicator& lmi = at<LoadMomentIndicator>(kSuper);
        const LoadChart& chart = lmi.loadChart();
        const auto& sectors = p.outriggers ? chart.outriggerSectors : chart.wheelSectors;
        const ChartSector& sector = *std::find_if(
            sectors.begin(), sectors.end(), [&](auto& s) { return std::fabs(p.slew) <= s.upTo; });
        const std::size_t column =
            std::find(chart.radii.begin(), chart.radii.end(), p.radius) - chart.radii.begin();
        ASSERT_LT(column, chart.radii.size());
        const float tipping = sector.tipping[p.row][column];

        const CraneController& crane = at<CraneController>(kSuper);
        const float travel = crane.backArrow_0.z - crane.forArrow_0.z;
        pose(p.slew, travel * static_cast<float>(p.row) / 4, p.radius);
        RigidBody& hook = at<RigidBody>("/CraneTruck/Superstructure/Hook");
        frames(240); // the hook block settles under the head
        const Transform& truck = at<RigidBody>("/CraneTruck").transform();
        const float before = lean(truck);
        EXPECT_NEAR(lmi.radius, p.radius, 0.3f);
        EXPECT_NEAR(lmi.boomLength, chart.boomLengths[p.row], 0.1f);

        // Standing, a truck on its wheels leans on its springs; tipping, it goes on over.
        hook.setMass(0.9f * tipping);
        frames(300);
        const float standing = lean(truck) - before;
        EXPECT_LT(standing, 4.0f) << "stands at 90 % of " << tipping << " kg";
        hook.setMass(1.1f * tipping);
        frames(300);
        EXPECT_GT(lean(truck) - before, std::max(4.5f, standing + 2))
            << "tips at 110 % of " << tipping << " kg";
    }
}

} // namespace
} // namespace jobsite::game

/*
 * Runs the ambient scenery components through hand-stepped frames and checks the state they leave
 * behind. Two rotors are driven with chosen time scales and frame lengths, so the expected angles
 * are plain speed times time. The smoke test instead rebuilds the scene hundreds of times with a
 * seeded generator and judges the removals by their rate and variety, since no single load has a
 * fixed outcome.
 */
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTypes.h"
#include "game/world/Muehlenrad.h"
#include "game/world/SchornsteinRauch.h"
#include "game/world/Windrad.h"
#include "tests/scene/SceneFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace jobsite::game {
namespace {

class AmbientTest : public jobsite::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        registerGameTypes();
    }
    // Starts the object with a tilt about x and y, so a test can see that the rotor's own rotation
    // replaces it rather than adding to it.
    template <class T> T& tilted(const char* name) {
        SceneObject& o = scene().createObject(name);
        o.transform().setLocalEulerAngles({20, 30, 0});
        return *o.addComponent<T>();
    }
};

TEST_F(AmbientTest, RotorsTurnAboutZAloneAndOnlyTheFramesIncrementWraps) {
    Windrad& turbine = tilted<Windrad>("Turbine");
    Muehlenrad& wheel = tilted<Muehlenrad>("Wheel");
    // One frame of 5 s: a third of a second, the longest frame, at 15 times the speed.
    Time::setTimeScale(15);
    loop.frames(1, 1.0 / 3.0);
    EXPECT_NEAR(turbine.angle, 40, 1e-3f) << "400 degrees wrap to 40";
    EXPECT_NEAR(wheel.zrot, 250, 1e-3f) << "the wheel never wraps";
    for (Transform* t : {&turbine.transform(), &wheel.transform()}) {
        const Vec3 e = t->localEulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.y, 0, 1e-3f);
    }
    EXPECT_NEAR(turbine.transform().localEulerAngles().z, 40, 1e-2f);

    // At normal scale one second adds 80 to the turbine, 40 to 120, and 50 to the wheel, 250 to
    // 300. At scale zero neither moves.
    Time::setTimeScale(1);
    loop.frames(60, 1.0 / 60);
    EXPECT_NEAR(turbine.angle, 120, 1e-2f);
    EXPECT_NEAR(wheel.zrot, 300, 1e-2f);
    Time::setTimeScale(0);
    loop.frames(60, 1.0 / 60);
    EXPECT_NEAR(turbine.angle, 120, 1e-2f);
    EXPECT_NEAR(wheel.zrot, 300, 1e-2f);
}

TEST_F(AmbientTest, RotorSpeedFromContentEvenZeroOrBackwards) {
    // One second of 60 frames; each frame's increment is far below a turn, so none wraps.
    const struct { float speed, after; } rows[] = {{0, 0}, {-80, -80}, {720, 720}};
    for (const auto& row : rows) {
        Windrad& w = tilted<Windrad>("Turbine");
        w.speed = row.speed;
        loop.frames(60, 1.0 / 60);
        EXPECT_NEAR(w.angle, row.after, 1e-2f) << row.speed;
    }
}

TEST_F(AmbientTest, AQuarterOfTheSmokeGoesAtEachLoadADifferentQuarter) {
    Random::seed(7);
    constexpr int kLoads = 400;
    constexpr int kChimneys = 8;
    int removed = 0;
    std::set<std::vector<bool>> selections;
    for (int load = 0; load < kLoads; ++load) {
        SceneManager::reset();
        std::vector<Ref<SceneObject>> smoke;
        for (int i = 0; i < kChimneys; ++i) {
            SceneObject& o = scene().createObject("Smoke");
            o.addComponent<SchornsteinRauch>();
            smoke.emplace_back(&o);
        }
        loop.frames(1, 1.0 / 60);
        std::vector<bool> gone;
        // A Ref tests false once its object is destroyed, so the handles can be asked after the
        // frame which objects went.
        for (const Ref<SceneObject>& o : smoke) {
            gone.push_back(!o);
            removed += o ? 0 : 1;
        }
        selections.insert(gone);
    }
    // Out of 3200 chimneys about 800 should go; the tolerance allows 96 either way. Eight chimneys
    // have 256 possible patterns, so more than 50 distinct ones rules out a fixed choice.
    const double rate = static_cast<double>(removed) / (kLoads * kChimneys);
    EXPECT_NEAR(rate, 0.25, 0.03);
    EXPECT_GT(selections.size(), 50u);
}

} // namespace
} // namespace jobsite::game

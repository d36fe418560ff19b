/*
 * Runs traffic light heads frame by frame in a small built scene and checks the lens colours,
 * light sources and phase number they produce. A test builds heads with head(), sets their fields
 * while they are still unborn, then calls wake() and steps time with frames(). The helpers
 * lensesOf() and lightsOf() turn a head's state into red, yellow, green triples that can be
 * compared directly. They work only after wake(), because the head itself fills in the renderer
 * and light references they follow.
 */
#include "game/world/TrafficLightsEU.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTypes.h"
#include "game/world/LensMaterial.h"
#include "tests/scene/SceneFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace jobsite::game {
namespace {

using Lamps = std::array<bool, 3>; // red, yellow, green

class TrafficLightsTest : public jobsite::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        registerGameTypes();
        // GoogleTest makes a new fixture for each test, so these pointers start null and must be
        // filled before head() hands them out.
        for (auto& m : sharedMaterials) {
            m = std::make_shared<Material>();
        }
    }

    // A head as content builds it: a renderer with `slots` materials (the content's shared
    // ones) and the lamp children, twice over for a double head.
    TrafficLightsEU& head(const std::string& name, Crossway_Direction direction, bool single = true,
                          int slots = 5) {
        // The object stays unborn until wake(), which leaves the test time to change fields that
        // the head reads once at its start.
        SceneObject& o = scene().createUnborn(name);
        roots.push_back(&o);
        auto* r = o.addComponent<MeshRenderer>();
        for (int i = 0; i < slots; ++i) {
            // Each head gets the same pointers, starting from slot 0, so slots may be at most 5.
            // With 3 slots only the red lens, slot 2, exists.
            r->materials.push_back(sharedMaterials[static_cast<std::size_t>(i)]);
        }
        for (int set = 1; set <= (single ? 1 : 2); ++set) {
            for (const char* lamp : {"LightRed", "LightYellow", "LightGreen"}) {
                // Names come out as LightRed1 to LightGreen1, and for a double head also LightRed2
                // to LightGreen2.
                SceneObject& child =
                    scene().createUnborn(lamp + std::to_string(set), &o.transform());
                child.addComponent<Light>()->type = LightType::Point;
            }
        }
        auto* h = o.addComponent<TrafficLightsEU>();
        h->crossway_direction = direction;
        h->traffic_light_type_single = single;
        return *h;
    }
    void wake() {
        // Only the roots are listed; lamps and other children come to life with the head above
        // them, so they must be attached before this call.
        for (SceneObject* o : roots) {
            scene().bringToLife(*o);
        }
    }

    // Lenses are slots 2, 3 and 4 for red, yellow and green. The renderer needs all five slots, so
    // a short head cannot be passed here.
    static Lamps lensesOf(const TrafficLightsEU& h) {
        Lamps lit{};
        for (int l = 0; l < 3; ++l) {
            lit[static_cast<std::size_t>(l)] =
                h.traffic_light_renderer->materials[static_cast<std::size_t>(2 + l)]->color ==
                TrafficLightsEU::kLit;
        }
        return lit;
    }
    // The set index counts from 0, while the field names count from 1. Set 1 needs a double head,
    // and both sets need a head that kept its real lights.
    static Lamps lightsOf(const TrafficLightsEU& h, int set) {
        const Ref<Light>* refs[2][3] = {
            {&h.lightsource_red1, &h.lightsource_yellow1, &h.lightsource_green1},
            {&h.lightsource_red2, &h.lightsource_yellow2, &h.lightsource_green2}};
        Lamps on{};
        for (int l = 0; l < 3; ++l) {
            on[static_cast<std::size_t>(l)] = (*refs[set][l])->enabled();
        }
        return on;
    }

    std::array<std::shared_ptr<Material>, 5> sharedMaterials;
    std::vector<SceneObject*> roots;
};

constexpr Lamps kRed{true, false, false};
constexpr Lamps kDarkLamps{false, false, false};
constexpr Lamps kYellowOnly{false, true, false};

// Both heads run the same phase number and differ only in what they show for it. The check runs on
// each frame, so even a one-frame overlap at a phase change fails.
TEST_F(TrafficLightsTest, OppositeDirectionsNeverGoTogether) {
    TrafficLightsEU& a = head("A", Crossway_Direction::DIRECTION1);
    TrafficLightsEU& b = head("B", Crossway_Direction::DIRECTION2);
    wake();
    frames(1);
    EXPECT_EQ(lensesOf(a), kRed);
    EXPECT_EQ(lensesOf(b), (Lamps{false, false, true}));
    // Three cycles; the heads started from the same shared materials, so this also shows
    // that one head's lenses are not the other's.
    for (int f = 0; f < 60 * 48; ++f) {
        frames(1);
        const Lamps la = lensesOf(a), lb = lensesOf(b);
        // A direction goes on green or on yellow alone. Red with yellow does not count, since
        // traffic is still held then.
        const bool aGoes = la[2] || (la[1] && !la[0]);
        const bool bGoes = lb[2] || (lb[1] && !lb[0]);
        ASSERT_FALSE(la[2] && lb[2]) << "frame " << f;
        if (aGoes) {
            ASSERT_EQ(lb, kRed) << "frame " << f;
        }
        if (bGoes) {
            ASSERT_EQ(la, kRed) << "frame " << f;
        }
        // Phases 2 and 6 are the clearance seconds between the two directions, when both must show
        // red.
        if (a.traffic_lights_mode == 2 || a.traffic_lights_mode == 6) {
            ASSERT_EQ(la, kRed) << "frame " << f;
            ASSERT_EQ(lb, kRed) << "frame " << f;
        }
        ASSERT_EQ(a.traffic_lights_mode, b.traffic_lights_mode);
        ASSERT_EQ(lightsOf(a, 0), la) << "frame " << f;
        ASSERT_EQ(lightsOf(b, 0), lb) << "frame " << f;
    }
}

TEST_F(TrafficLightsTest, DefaultCycleTakesSixteenSeconds) {
    TrafficLightsEU& h = head("Head", Crossway_Direction::DIRECTION1);
    wake();
    // The frame (at 60 Hz) on which each phase begins: its length in seconds, less up to a
    // frame where the new phase already took that frame's increment.
    struct Change {
        int phase;
        double startsAt; // seconds
    };
    // The phase lengths are 5, 1, 1, 1, 5, 1, 1 and 1 seconds, 16 in all. Phase 1 therefore
    // returns at 5 + 16 = 21.
    const Change expected[] = {{1, 5},  {2, 6},  {3, 7},  {4, 8}, {5, 13},
                               {6, 14}, {7, 15}, {0, 16}, {1, 21}};
    std::vector<std::pair<int, double>> seen;
    // The head starts in phase 0, so that phase is recorded only when it comes round again at 16
    // seconds.
    int last = 0;
    // Stops at 21.5 seconds, after the second phase 1 and before phase 2 at 22, which gives
    // exactly nine changes.
    for (int f = 1; f <= 60 * 21 + 30; ++f) {
        frames(1);
        if (h.traffic_lights_mode != last) {
            last = h.traffic_lights_mode;
            seen.emplace_back(last, f / 60.0);
        }
    }
    // Must stop the test on a mismatch, because the loop below indexes expected by the length of
    // seen.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].phase) << i;
        // The tolerance is one and a half frames, 0.025 seconds, to allow for the frame shared at
        // each change.
        EXPECT_NEAR(seen[i].second, expected[i].startsAt, 1.5 / 60) << "phase " << seen[i].first;
    }
}

TEST_F(TrafficLightsTest, OutOfOrderBlinksYellowEveryTwoThirdsOfASecond) {
    TrafficLightsEU& a = head("A", Crossway_Direction::DIRECTION1, false);
    TrafficLightsEU& b = head("B", Crossway_Direction::DIRECTION2);
    a.traffic_light_out_of_order_mode = b.traffic_light_out_of_order_mode = true;
    wake();
    // Sampled mid-way through each 2/3 s half of the blink.
    const struct {
        int frame;
        Lamps lit;
    } rows[] = {{1, kDarkLamps},    {20, kDarkLamps},  {60, kYellowOnly}, {100, kDarkLamps},
                {140, kYellowOnly}, {180, kDarkLamps}, {620, kYellowOnly}};
    int done = 0;
    for (const auto& row : rows) {
        // Rows hold absolute frame numbers, so only the difference is stepped and the rows must
        // stay in rising order.
        frames(row.frame - done);
        done = row.frame;
        EXPECT_EQ(lensesOf(a), row.lit) << "frame " << row.frame;
        EXPECT_EQ(lensesOf(b), row.lit) << "frame " << row.frame;
        EXPECT_EQ(lightsOf(a, 0), row.lit) << "frame " << row.frame;
        EXPECT_EQ(lightsOf(a, 1), row.lit) << "the second set mirrors the first";
    }
}

TEST_F(TrafficLightsTest, InactiveHeadStaysDarkAndLaterChangesDoNothing) {
    TrafficLightsEU& h = head("Head", Crossway_Direction::DIRECTION2, false);
    h.traffic_light_active = false;
    wake();
    // The head needs this frame to read the flag as false before the test turns it on.
    frames(1);
    h.traffic_light_active = true; // read once only
    // Samples twice a second for 20 seconds, longer than a full 16 second cycle, so a head that
    // started running would be caught.
    for (int f = 0; f < 60 * 20; f += 30) {
        EXPECT_EQ(h.traffic_lights_mode, 10);
        EXPECT_EQ(lensesOf(h), kDarkLamps);
        EXPECT_EQ(lightsOf(h, 0), kDarkLamps);
        EXPECT_EQ(lightsOf(h, 1), kDarkLamps);
        frames(30);
    }
}

TEST_F(TrafficLightsTest, TimeScaleZeroHoldsThePhase) {
    TrafficLightsEU& h = head("Head", Crossway_Direction::DIRECTION1);
    wake();
    frames(60 * 5 + 30); // into phase 1
    ASSERT_EQ(h.traffic_lights_mode, 1);
    const float counter = h.traffic_lights_counter;
    Time::setTimeScale(0);
    frames(60 * 30);
    EXPECT_EQ(h.traffic_lights_mode, 1);
    // Exact float equality is right here: at time scale 0 each frame must add nothing at all.
    EXPECT_EQ(h.traffic_lights_counter, counter);
    Time::setTimeScale(1);
    // From about 5.5 seconds, one more second leads to 6.5, inside phase 2, so the held time was
    // not made up.
    frames(60);
    EXPECT_EQ(h.traffic_lights_mode, 2);
}

TEST_F(TrafficLightsTest, LightSourcesAsTheHeadAsks) {
    TrafficLightsEU& plain = head("Plain", Crossway_Direction::DIRECTION1, false);
    plain.real_lights_range = 7;
    plain.cast_shadows = false;
    TrafficLightsEU& none = head("None", Crossway_Direction::DIRECTION2, false);
    none.use_real_lights = false;
    wake();
    frames(2);
    const Ref<Light>* set[] = {&plain.lightsource_red1,    &plain.lightsource_yellow1,
                               &plain.lightsource_green1,  &plain.lightsource_red2,
                               &plain.lightsource_yellow2, &plain.lightsource_green2};
    const float intensities[] = {0.5f, 0.4f, 0.3f, 0.5f, 0.4f, 0.3f};
    for (int i = 0; i < 6; ++i) {
        const Light& l = **set[i];
        EXPECT_FLOAT_EQ(l.intensity, intensities[i]) << i;
        EXPECT_FLOAT_EQ(l.range, 7) << i;
        EXPECT_EQ(l.shadows, LightShadows::None) << i;
    }
    // Without real lights the lamps are the lenses alone.
    EXPECT_TRUE(none.object().getComponentsInChildren<Light>(true).empty());
    EXPECT_EQ(lensesOf(none), (Lamps{false, false, true}));
    // Just past 6 seconds direction 2 has gone through yellow and stands at red in phase 2.
    frames(60 * 6);
    EXPECT_EQ(lensesOf(none), kRed);
}

TEST_F(TrafficLightsTest, LensObjectsShowTheirSlotAndAShortRendererIsReported) {
    TrafficLightsEU& h = head("Head", Crossway_Direction::DIRECTION1);
    SceneObject& lens = scene().createUnborn("RedLens", &h.transform());
    lens.addComponent<MeshRenderer>();
    auto* view = lens.addComponent<LensMaterial>();
    view->head = h.object().getComponent<MeshRenderer>();
    view->slot = 2;
    TrafficLightsEU& shortHead = head("Short", Crossway_Direction::DIRECTION1, true, 3);
    // Capture starts before wake() so that it catches what the short head logs as it starts.
    LogCapture log;
    wake();
    frames(1);
    EXPECT_EQ(lens.getComponent<MeshRenderer>()->material()->color, TrafficLightsEU::kLit);
    // This reaches about 8.5 seconds, inside phase 4, which runs from 8 to 13.
    frames(60 * 8 + 30); // direction 1 is green
    EXPECT_EQ(lens.getComponent<MeshRenderer>()->material()->color, TrafficLightsEU::kDark);
    // The short head has a red lens only; it still runs and switches its lights.
    EXPECT_TRUE(log.contains("/Short: traffic light renderer has 3 material slots"));
    EXPECT_EQ(shortHead.traffic_lights_mode, 4);
    EXPECT_EQ(lightsOf(shortHead, 0), (Lamps{false, false, true}));
}

} // namespace
} // namespace jobsite::game

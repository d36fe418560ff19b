// The crane panel: readouts, marker placement before the clamp, dial colour, the "0" interlock
// and the three toggles.
#include "game/crane/InfoPanelCrane.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTypes.h"
#include "tests/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

// The panel is built in code with its images and texts as children. Tests set its input fields and
// call the indicator methods directly; they run a frame where the interlock, which is worked out
// in the panel's own update, is being checked.
class InfoPanelCraneTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The UI types are registered before the lambdas below add images and texts to scene
        // objects.
        registerUiTypes();
        SceneObject& root = scene().createObject("Panel");
        panel = root.addComponent<InfoPanelCrane>();
        auto image = [&](const char* name) {
            return scene().createObject(name, &root.transform()).addComponent<UIImage>();
        };
        auto text = [&](const char* name) {
            UIText* t = scene().createObject(name, &root.transform()).addComponent<UIText>();
            // The starting text is deliberately not "0". The interlock compares texts, so a
            // readout that has not been refreshed yet must hold it closed.
            t->text = "-";
            return t;
        };
        panel->panelCraneIm = image("Background");
        panel->panelCraneRot = image("Dial");
        panel->panelArrowPos1 = image("TelescopeMarker");
        panel->panelArrowPos2 = image("LuffMarker");
        panel->panelCraneImage = image("Icon");
        panel->panelCraneBot = image("IconBase");
        panel->textRotation = text("SlewText");
        panel->textPosition1 = text("TelescopeText");
        panel->textPosition2 = text("LuffText");
        panel->textStartCrane = text("Letter");
    }

    InfoPanelCrane* panel = nullptr;
};

TEST_F(InfoPanelCraneTest, SlewReadoutTruncatesTowardZeroAndDialIsGreenNearWholeTurns) {
    struct Row {
        const char* label;
        float rotZ;
        const char* text;
        bool green;
    };
    // Green depends on the sine of half the angle, not on the text. At 1 degree it is 0.0087 and
    // passes the 0.01 limit; at 2 degrees it is 0.0175 and fails. At 360 the half angle is 180,
    // whose sine is 0, so the dial is green while the text still counts the full turn.
    const Row rows[] = {
        {"zero", 0.0f, "0", true},
        {"just under one", 0.9f, "0", true},
        {"just over minus one", -0.9f, "0", true},
        {"one", 1.0f, "1", true}, // sin(0.5 deg) < 0.01: still green
        {"two", 2.0f, "2", false},
        {"minus five", -5.0f, "-5", false},
        {"a full turn", 360.0f, "360", true},
        {"half a turn", 180.0f, "180", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        panel->rotZ = r.rotZ;
        panel->IndicatorCraneRot();
        EXPECT_EQ(panel->textRotation->text, r.text);
        EXPECT_EQ(panel->panelCraneRot->color == InfoPanelCrane::kZeroColor, r.green);
        // The dial's angle is compared within one turn, since rotZ may run past it: 360 puts the
        // dial back at its start.
        EXPECT_NEAR(panel->panelCraneRot->transform().eulerAngles().z, math::wrapDegrees(r.rotZ),
                    1e-3f);
    }
}

// An indicator call first moves the marker and then clamps the field. An input past the end
// therefore shows for one call, and the next call draws the clamped value.
TEST_F(InfoPanelCraneTest, MarkersArePlacedBeforeTheClampAndPulledBackNextUpdate) {
    panel->arrowPos1 = 220.0f; // past the end of the telescope scale
    panel->meterArrowPos1 = 42;
    panel->IndicatorCranePos1();
    EXPECT_FLOAT_EQ(panel->panelArrowPos1->transform().position().x, 220.0f);
    EXPECT_FLOAT_EQ(panel->panelArrowPos1->transform().position().y, 39.8f);
    EXPECT_FLOAT_EQ(panel->arrowPos1, InfoPanelCrane::kArrowPos1Max);
    // The text comes from the metre counter, not from the marker position, so the clamp on the 220
    // does not touch it.
    EXPECT_EQ(panel->textPosition1->text, "42");
    panel->IndicatorCranePos1();
    EXPECT_FLOAT_EQ(panel->panelArrowPos1->transform().position().x, InfoPanelCrane::kArrowPos1Max);

    // The two scales run along different axes. The telescope marker moves in x at a fixed y of
    // 39.8, the luff marker in y at a fixed x of 270.78.
    panel->arrowPos2 = 10.0f; // below the luff scale
    panel->IndicatorCranePos2();
    EXPECT_FLOAT_EQ(panel->panelArrowPos2->transform().position().x, 270.78f);
    EXPECT_FLOAT_EQ(panel->panelArrowPos2->transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(panel->arrowPos2, InfoPanelCrane::kArrowPos2Min);
}

// The counters have different upper ends, 1670 and 1720, and share the lower end 0. A counter of
// -3 ends as 0 with a green marker, so going below the scale looks the same as standing at zero.
TEST_F(InfoPanelCraneTest, InMeterClampsCountersAndColoursMarkersGreenAtZero) {
    panel->meterArrowPos1 = 1700;
    panel->meterArrowPos2 = -3;
    panel->InMeter();
    EXPECT_EQ(panel->meterArrowPos1, 1670);
    EXPECT_EQ(panel->meterArrowPos2, 0);
    EXPECT_EQ(panel->panelArrowPos1->color, InfoPanelCrane::kWhite);
    EXPECT_EQ(panel->panelArrowPos2->color, InfoPanelCrane::kZeroColor);
    panel->meterArrowPos2 = 1800;
    panel->InMeter();
    EXPECT_EQ(panel->meterArrowPos2, 1720);
    EXPECT_EQ(panel->panelArrowPos2->color, InfoPanelCrane::kWhite);
}

// The interlock opens when the slew, telescope and luff texts all read "0". Frames do not refresh
// those texts here; the indicator calls do, which is why the test can bring them to "0" one after
// another.
TEST_F(InfoPanelCraneTest, InterlockFollowsTheTextsNotTheCounters) {
    // Content texts other than "0" keep it closed although every counter is at zero.
    frames(1);
    EXPECT_FALSE(panel->OnOffHoohIndicator_Bool);
    panel->IndicatorCraneRot();
    panel->IndicatorCranePos1();
    frames(1);
    EXPECT_FALSE(panel->OnOffHoohIndicator_Bool) << "the luff readout still shows its content";
    panel->IndicatorCranePos2();
    frames(1);
    EXPECT_TRUE(panel->OnOffHoohIndicator_Bool);
    // The text is compared as written, so a slew of 360 closes the interlock although the crane
    // points the same way as at 0.
    panel->rotZ = 360.0f; // a full turn: the dial is green but the readout says 360
    panel->IndicatorCraneRot();
    frames(1);
    EXPECT_FALSE(panel->OnOffHoohIndicator_Bool);
}

// Each method flips its own part of the panel, so the first round of calls shows and the second
// hides. StartCraneText also changes the letter, to D when shown and P when hidden.
TEST_F(InfoPanelCraneTest, TogglesShowFirstAndHideSecond) {
    panel->PanelCrane();
    panel->IconPanelCrane();
    panel->StartCraneText();
    EXPECT_TRUE(panel->panelCraneIm->enabled());
    EXPECT_TRUE(panel->textStartCrane->enabled());
    EXPECT_TRUE(panel->panelCraneImage->enabled());
    EXPECT_EQ(panel->textStartCrane->text, "D");

    panel->PanelCrane();
    panel->IconPanelCrane();
    panel->StartCraneText();
    // Images and texts are different types, so the list holds them through their common base to
    // check them in one loop.
    for (Behaviour* b : std::initializer_list<Behaviour*>{
             panel->panelCraneIm.get(), panel->panelCraneRot.get(), panel->panelArrowPos1.get(),
             panel->panelArrowPos2.get(), panel->textRotation.get(), panel->textPosition1.get(),
             panel->textPosition2.get(), panel->textStartCrane.get()}) {
        EXPECT_FALSE(b->enabled()) << b->object().name();
    }
    EXPECT_FALSE(panel->panelCraneImage->enabled());
    EXPECT_FALSE(panel->panelCraneBot->enabled());
    EXPECT_EQ(panel->textStartCrane->text, "P");
    // The flags read true once the parts are hidden: they tell that the next call will show, not
    // that the part is visible now.
    EXPECT_TRUE(panel->panelCraneScript());
    EXPECT_TRUE(panel->iconPanelPraneBool());
    EXPECT_TRUE(panel->startCraneTextBool());
}

} // namespace
} // namespace jobsite::game

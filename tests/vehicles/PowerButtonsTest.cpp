// The yard's engine and crane power buttons as a player sees them: their colour follows what
// runs, and a press or key the power behaviour ignores says why.
#include "game/vehicles/PowerButtons.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "tests/support/ShippedSceneTest.h"

namespace jobsite::game {
namespace {

// Every test loads its own Yard scene through SetUp, so engine states and notices never carry over
// from one test to the next. Within a test they do, and the order of the presses is part of what
// is checked.
class PowerButtonsTest : public ShippedSceneTest {
protected:
    void SetUp() override { loadScene("Yard", 10); }
    void click(const char* button) {
        // A failed ASSERT leaves only this helper: the frame below is skipped, but the calling
        // test carries on.
        ASSERT_TRUE(UiSystem::clickAt(button)); // press, release and click, as a pointer does
        frames(1);
    }
    Color colorOf(const char* path) { return at<UIImage>(path).color; }
    // activeSelf reads the notice object's own flag, so this says whether the notice is switched
    // on and nothing about its parents.
    bool noticeShown() {
        return SceneManager::active().findByPath("/Controls/Notice")->activeSelf();
    }
    std::string notice() { return at<UIText>("/Controls/Notice/Label").text; }
};

TEST_F(PowerButtonsTest, EngineButtonsShowWhichEngineRuns) {
    const PowerButtons& view = at<PowerButtons>("/Controls");
    struct Step {
        const char* press;
        bool truckRuns;
        bool craneRuns;
    };
    // The rows build on each other, since the scene is not reloaded between them. The truck engine
    // goes on and off before the crane engine is pressed, because a running truck engine would
    // refuse it.
    const Step steps[] = {{nullptr, false, false},
                          {"/Controls/TruckEngine", true, false},
                          {"/Controls/TruckEngine", false, false},
                          {"/Controls/CraneEngine", false, true},
                          {"/Controls/CraneEngine", false, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press ? s.press : "at start");
        if (s.press) {
            click(s.press);
        }
        EXPECT_EQ(colorOf("/Controls/TruckEngine"),
                  s.truckRuns ? view.runningColor : view.stoppedColor);
        EXPECT_EQ(colorOf("/Controls/CraneEngine"),
                  s.craneRuns ? view.runningColor : view.stoppedColor);
    }
}

TEST_F(PowerButtonsTest, CranePowerButtonsShowTheCranesSide) {
    const PowerButtons& view = at<PowerButtons>("/Controls");
    // With the crane engine off the crane's power key is refused, as the next test shows, so the
    // engine has to start before the two sides can be compared.
    click("/Controls/CraneEngine");
    click("/Controls/CraneOff");
    EXPECT_EQ(colorOf("/Controls/CraneOff"), view.selectedColor);
    EXPECT_EQ(colorOf("/Controls/CraneOn"), view.unselectedColor);
    click("/Controls/CraneOn");
    EXPECT_EQ(colorOf("/Controls/CraneOn"), view.selectedColor);
    EXPECT_EQ(colorOf("/Controls/CraneOff"), view.unselectedColor);
}

TEST_F(PowerButtonsTest, ARefusedPressSaysWhyAndTheNoticeGoes) {
    EXPECT_FALSE(noticeShown());
    click("/Controls/TruckEngine");
    EXPECT_FALSE(noticeShown()) << "an engine that starts needs no word";
    // The truck engine is still running from the press above, which is what makes this press a
    // refused one.
    click("/Controls/CraneEngine");
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(notice(), "Stop the truck engine first");
    frames(200);
    EXPECT_FALSE(noticeShown());

    click("/Controls/TruckEngine"); // both off now
    // The key is read from the scene's own key table, so the test still holds if the binding
    // changes.
    tap(at<PowerButtons>("/Controls").power->keyControllerScript->onOffCrane);
    EXPECT_EQ(notice(), "Start the crane engine first");
    // No waiting here: a second refusal must replace the text of the first at once. Both engines
    // are off, so the reason is now the truck's.
    click("/TrailerControls/TrailerMenu");
    EXPECT_EQ(notice(), "Start the truck engine first");
}

} // namespace
} // namespace jobsite::game

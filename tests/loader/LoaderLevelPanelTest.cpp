// A loader level's on-screen panel: its level switches it on, its bridge finds the level's own
// loader, and each of its buttons moves the part it names, the front arm's through the bridge.
#include "engine/ui/UIButton.h"
#include "game/crane/InputManager.h"
#include "game/loader/FrontArrow.h"
#include "game/loader/LoaderDrive.h"
#include "game/loader/LoaderVehicle.h"
#include "game/loader/RearArron.h"
#include "tests/shell/ShellFixture.h"

#include <functional>

namespace jobsite::game::test {
namespace {

constexpr const char* kLevel = "/Level4";

class LoaderLevelPanelTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Settings::setInt("LevelAc", 4);
        open("Levels");
        frames(3);
        button("Engine").click();
        seconds(2);
    }
    std::string path(const char* rest) const { return std::string(kLevel) + rest; }
    UIButton& button(const std::string& name) {
        auto* b = component<UIButton>(path("/Controls/") + name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
};

TEST_F(LoaderLevelPanelTest, TheLevelShowsThePanelAndItsBridgeFindsTheLevelsLoader) {
    EXPECT_TRUE(active(path("/Controls")));
    auto* bridge = component<InputManager>(path("/Controls"));
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->frontArrow.get(), component<FrontArrow>(path("/Loader/FrontArm")));
    EXPECT_EQ(bridge->drivoVehicle.get(), component<LoaderVehicle>(path("/Loader")));
}

TEST_F(LoaderLevelPanelTest, EveryButtonMovesItsPart) {
    auto& front = *component<FrontArrow>(path("/Loader/FrontArm"));
    auto& rear = *component<RearArron>(path("/Loader/RearFrame"));
    auto& drive = *component<LoaderDrive>(path("/Loader"));
    const struct {
        const char* button;
        std::function<float()> value;
        float sign; // of the change while the button is held
    } rows[] = {
        {"FrontArmUp", [&] { return front.armRot.x; }, -1}, // a smaller angle is a higher arm
        {"FrontArmDown", [&] { return front.armRot.x; }, +1},
        {"FrontCurl", [&] { return front.plateRot.x; }, -1},
        {"FrontDump", [&] { return front.plateRot.x; }, +1},
        {"FrontThrottle", [&] { return drive.minPitch; }, +1},
        {"RearBoomUp", [&] { return rear.myRotation_Arrow2.x; }, +1},
        {"RearBoomDown", [&] { return rear.myRotation_Arrow2.x; }, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        const float before = r.value();
        button(r.button).press();
        frames(20);
        const float held = r.value();
        button(r.button).release();
        frames(1);
        EXPECT_GT((held - before) * r.sign, 0.0f);
    }
}

} // namespace
} // namespace jobsite::game::test

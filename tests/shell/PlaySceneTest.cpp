// The play scene on the shipped "Levels": the chosen level's group, the level markers, the
// delivery triggers on real physics and the completion.
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/crane/InputManager.h"
#include "game/crane/Props.h"
#include "game/shell/ContainerLoad.h"
#include "game/shell/LevelHint.h"
#include "game/shell/LevelKeys.h"
#include "game/shell/LevelManager.h"
#include "game/shell/kargosistem.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/Trailer.h"
#include "tests/shell/ShellFixture.h"

namespace jobsite::game::test {
namespace {

std::string group(int n) {
    return "/Level" + std::to_string(n);
}

class PlaySceneTest : public ShellFixture {
protected:
    void play(int level) {
        Settings::setInt("LevelAc", level);
        open("Levels");
    }
    // Drops a cargo load into a zone of its level, as a machine would bring it.
    void deliver(int level, int cargo, int zone) {
        SceneObject* z = at(group(level) + "/Zone" + std::to_string(zone));
        SceneObject* c = at(group(level) + "/Cargo" + std::to_string(cargo));
        ASSERT_TRUE(z && c);
        c->transform().setPosition(z->transform().position() + Vec3(0, 0.6f, 0));
        c->getComponent<RigidBody>()->setVelocity(Vec3(0));
    }
    bool exists(const std::string& path) { return findByPath(path) != nullptr; }
};

TEST_F(PlaySceneTest, OnlyTheChosenLevelsGroupIsOn) {
    for (int chosen : {0, 1, 17, 60, 61}) {
        SCOPED_TRACE(chosen);
        play(chosen);
        for (int n = 1; n <= kLevelCount; ++n) {
            EXPECT_EQ(active(group(n)), n == chosen) << n;
        }
    }
}

TEST_F(PlaySceneTest, LevelMarkersWriteNewSystem) {
    play(1); // an older level
    EXPECT_EQ(Settings::getInt("New System", -1), 0);
    play(11);
    EXPECT_EQ(Settings::getInt("New System", -1), 1);
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(LevelManager::Instance.get(), component<LevelManager>(group(11)));
    EXPECT_TRUE(active(group(11) + "/Controls"));
}

TEST_F(PlaySceneTest, ATriggerStartsTheLevelFromZero) {
    Settings::setInt("sayi", 5);
    play(3);
    EXPECT_FALSE(Settings::hasKey("sayi"));
    EXPECT_EQ(component<kargosistem>(group(3) + "/Zone1")->sayi, 0);
}

TEST_F(PlaySceneTest, LevelOneCompletesOnItsOneDelivery) {
    play(1);
    LogCapture log;
    deliver(1, 1, 1);
    frames(5);
    EXPECT_EQ(log.count("Kargo Bırakıldı1"), 1);
    EXPECT_EQ(log.count("Level Tamamlandı"), 1);
    EXPECT_FALSE(exists(group(1) + "/Cargo1"));
    EXPECT_TRUE(active(group(1) + "/UI/FinishPanel"));
    EXPECT_EQ(Settings::getInt("Level2durumu"), 1);
    EXPECT_EQ(Settings::getInt("sayi"), 1);
    EXPECT_EQ(Settings::getInt(levelCompletedKey(1)), 1) << "for the grid's tick";
}

TEST_F(PlaySceneTest, DeliveriesCountAcrossTriggers) {
    play(11); // three "kargo" loads, three zones
    LogCapture log;
    deliver(11, 1, 1);
    frames(5);
    EXPECT_EQ(log.count("Kargo Bırakıldı1"), 1);
    EXPECT_FALSE(active(group(11) + "/UI/FinishPanel"));
    EXPECT_EQ(component<kargosistem>(group(11) + "/Zone3")->sayi, 1); // read each frame

    deliver(11, 2, 1); // a used trigger takes nothing more
    frames(5);
    EXPECT_TRUE(exists(group(11) + "/Cargo2"));
    EXPECT_EQ(Settings::getInt("sayi"), 1);

    deliver(11, 2, 2);
    frames(5);
    deliver(11, 3, 3);
    frames(5);
    EXPECT_EQ(log.count("Kargo Bırakıldı2"), 1);
    EXPECT_EQ(log.count("Kargo Bırakıldı3"), 1);
    EXPECT_EQ(log.count("Level Tamamlandı"), 1);
    EXPECT_TRUE(active(group(11) + "/UI/FinishPanel"));
    EXPECT_EQ(Settings::getInt("Level12durumu"), 1);
}

TEST_F(PlaySceneTest, TwoDeliveriesInOneStepBothCount) {
    play(2); // two loads
    LogCapture log;
    deliver(2, 1, 1);
    deliver(2, 2, 2);
    frames(5);
    EXPECT_EQ(log.count("Kargo Bırakıldı1"), 1);
    EXPECT_EQ(log.count("Kargo Bırakıldı2"), 1);
    EXPECT_EQ(log.count("Level Tamamlandı"), 1);
    EXPECT_EQ(Settings::getInt("Level3durumu"), 1);
}

TEST_F(PlaySceneTest, Kargo3StaysUntilTheLastLoad) {
    int level = 12; // kargo3, three loads
    play(level);
    ASSERT_TRUE(at(group(level) + "/Cargo1")->compareTag("kargo3"));
    deliver(level, 1, 1);
    frames(5);
    deliver(level, 2, 2);
    frames(5);
    EXPECT_TRUE(exists(group(level) + "/Cargo1"));
    EXPECT_TRUE(exists(group(level) + "/Cargo2"));
    EXPECT_FALSE(active(group(level) + "/UI/FinishPanel"));
    deliver(level, 3, 3);
    frames(5);
    EXPECT_FALSE(exists(group(level) + "/Cargo3"));
    EXPECT_TRUE(exists(group(level) + "/Cargo1"));
    EXPECT_TRUE(active(group(level) + "/UI/FinishPanel"));
}

TEST_F(PlaySceneTest, CraneCargoCountsDownTheMission) {
    int level = 15; // crane level, three items
    play(level);
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(LevelManager::Instance->levelType, LevelManager::LevelType::Crane);
    int& left = LevelManager::Instance->levelManagement.craneObjectCount;
    EXPECT_EQ(left, 3);
    LogCapture log;
    deliver(level, 1, 1);
    deliver(level, 2, 2);
    seconds(1.5); // a crane load counts once it lies at rest in its zone
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(active(group(level) + "/UI/FinishPanel"));
    deliver(level, 3, 3);
    seconds(1.5);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(log.contains("Kargo Bırakıldı"));
    EXPECT_FALSE(Settings::hasKey("sayi"));
    EXPECT_EQ(log.count("Level Tamamlandı"), 1);
    EXPECT_EQ(Settings::getInt("Level16durumu"), 1);
}

// A crane load held on the hook inside its zone does not count; set down and let go, it does.
TEST_F(PlaySceneTest, ACraneLoadCountsOnlyOnceSetDownInItsZone) {
    const int level = 5;
    play(level);
    seconds(1);
    int& left = LevelManager::Instance->levelManagement.craneObjectCount;
    ASSERT_EQ(left, 1);
    SceneObject* crate = at(group(level) + "/Cargo1");
    SceneObject* zone = at(group(level) + "/Zone1");
    ASSERT_TRUE(crate && zone);
    crate->transform().setPosition(zone->transform().position() + Vec3(0, 1.2f, 0));
    auto* sling = crate->addComponent<FixedJoint>(); // held in the air, as on the hook
    seconds(2);
    EXPECT_EQ(left, 1) << "hanging in the zone";
    EXPECT_FALSE(active(group(level) + "/UI/FinishPanel"));

    destroy(*sling);
    frames(3);
    EXPECT_EQ(left, 1) << "still falling";
    seconds(2);
    EXPECT_EQ(left, 0) << "at rest on the ground inside the zone";
    EXPECT_TRUE(active(group(level) + "/UI/FinishPanel"));
}

// Each crane level's cargo reaches the control bridge's slots in its itemID order, so the
// hook buttons act on the cargo the hook touched.
TEST_F(PlaySceneTest, CraneLevelsHandTheirCargoToTheControls) {
    for (int level = 5; level <= kLevelCount; level += 5) {
        SCOPED_TRACE(level);
        play(level);
        frames(40); // past the half-second hand-over
        ASSERT_TRUE(InputManager::Instance);
        const auto& slots = InputManager::Instance->propsScript;
        const int items = LevelManager::Instance->levelManagement.craneObjectCount;
        ASSERT_GE(static_cast<int>(slots.size()), items);
        for (int i = 0; i < items; ++i) {
            Props* cargo = component<Props>(group(level) + "/Cargo" + std::to_string(i + 1));
            ASSERT_NE(cargo, nullptr);
            EXPECT_EQ(slots[std::size_t(i)].get(), cargo);
            EXPECT_EQ(cargo->itemID, i);
        }
    }
}

// The heaviest load of the crane levels, 2.3 t of concrete, comes off the ground on the hook.
TEST_F(PlaySceneTest, TheCraneLiftsTheConcreteBlock) {
    const int level = 20;
    play(level);
    const std::string controls = group(level) + "/Controls/";
    auto hold = [&](const char* button, double s) {
        component<UIButton>(controls + button)->press();
        seconds(s);
        component<UIButton>(controls + button)->release();
    };
    component<UIButton>(controls + "CraneEngine")->click();
    component<UIButton>(controls + "HookRelease")->click();
    hold("Extend", 5.3); // out to the block
    hold("HookDown", 0.6);
    seconds(1);
    ASSERT_TRUE(active(controls + "ConnectButton"));
    component<UIButton>(controls + "ConnectButton")->click();
    SceneObject* block = at(group(level) + "/Cargo1");
    ASSERT_EQ(block->getComponent<RigidBody>()->mass(), 2300);
    const float rest = block->transform().position().y;
    hold("HookUp", 0.6);
    hold("ArmUp", 3);
    seconds(2);
    EXPECT_GT(block->transform().position().y, rest + 1.5f);
}

// A hint that asks for something steps on when the player does it, without its OK: the truck's
// engine started and the truck under way in level 1; in level 16 the flatbed coupled, then the
// truck's engine stopped beside the crane. (The other teaching levels: HintStepsTest.)
TEST_F(PlaySceneTest, HintsStepOnWhenThePlayerDoesWhatTheyAsk) {
    auto hintText = [&](int level) {
        return component<UIText>(group(level) + "/UI/Hint/Text")->text;
    };
    auto hints = [&](int level) { return component<LevelHint>(group(level) + "/UI")->hints; };

    play(1);
    ASSERT_EQ(hintText(1), hints(1)[0]);
    ASSERT_TRUE(UiSystem::clickAt(group(1) + "/Controls/Engine"));
    seconds(1.5);
    EXPECT_EQ(hintText(1), hints(1)[1]) << "the engine runs";
    InputControl::keyEvent(KeyCode::W, true);
    seconds(2);
    InputControl::keyEvent(KeyCode::W, false);
    EXPECT_EQ(hintText(1), hints(1)[2]) << "the truck is under way";

    // Two machines: the hint about handing over waits for the truck's engine to stop.
    play(16);
    component<UIButton>(group(16) + "/Controls/TruckEngine")->click();
    seconds(1);
    component<Trailer>(group(16) + "/Flatbed")->JointTrailerTruckON();
    frames(2);
    ASSERT_EQ(hintText(16), hints(16)[1]);
    seconds(1);
    EXPECT_EQ(hintText(16), hints(16)[1]) << "the truck's engine still runs";
    component<UIButton>(group(16) + "/Controls/TruckEngine")->click();
    frames(2);
    EXPECT_EQ(hintText(16), hints(16)[2]) << "the truck's engine is off";
}

// A level has the power behaviour of only the machine it brings; its lights still go on and
// off with the engine running.
TEST_F(PlaySceneTest, HeadlightsWorkWithOneMachineInTheLevel) {
    for (int level : {1, 5}) {
        SCOPED_TRACE(level);
        play(level);
        auto* power = component<ONOFFTruckCrane>(group(level) + "/TruckCranePower");
        ASSERT_NE(power, nullptr);
        const bool crane = level == 5;
        crane ? power->StartCrane() : power->StartTruck();
        auto& lamps = crane ? power->headlights_Crane : power->headlights_Truck;
        ASSERT_EQ(lamps.size(), 2u);
        LogCapture log;
        power->HeadlightsON();
        EXPECT_TRUE(lamps[0]->enabled() && lamps[1]->enabled());
        call(group(level) + "/TruckCranePower#ONOFFTruckCrane.HeadlightsOFF");
        frames(1);
        EXPECT_FALSE(lamps[0]->enabled() || lamps[1]->enabled());
        EXPECT_FALSE(log.contains("ONOFFTruckCrane")) << "a hook failed";
    }
}

// The skip the loader fills and the crane lifts: each box counts once as it comes to rest in
// it, stops counting when taken out again, and the skip set down in its zone delivers only
// with both boxes in it.
TEST_F(PlaySceneTest, ASkipIsDeliveredOnlyWithItsBoxesInIt) {
    const int level = 47;
    play(level);
    seconds(1);
    int& left = LevelManager::Instance->levelManagement.craneObjectCount;
    ASSERT_EQ(left, 1);
    SceneObject* skip = at(group(level) + "/Cargo1");
    SceneObject* zone = at(group(level) + "/Zone1");
    SceneObject* box1 = at(group(level) + "/Box1");
    SceneObject* box2 = at(group(level) + "/Box2");
    ASSERT_TRUE(skip && zone && box1 && box2);
    auto* load = skip->getComponent<ContainerLoad>();
    ASSERT_NE(load, nullptr);
    const auto put = [](SceneObject& o, Vec3 p) {
        o.transform().setPosition(p);
        o.getComponent<RigidBody>()->setVelocity(Vec3(0));
    };
    LogCapture log;
    const Vec3 in = zone->transform().position();
    put(*skip, in + Vec3(0, 0.1f, 0));
    put(*box1, in + Vec3(-0.7f, 0.6f, 0));
    const Vec3 outside = in + Vec3(6, 0.5f, 0);
    put(*box2, outside);
    seconds(2);
    EXPECT_EQ(load->held(), 1);
    EXPECT_TRUE(log.contains("Kargo Bırakıldı1"));
    EXPECT_EQ(left, 1) << "set down with a box left out";
    EXPECT_FALSE(active(group(level) + "/UI/FinishPanel"));

    put(*box1, outside + Vec3(0, 0, 3));
    seconds(1);
    EXPECT_EQ(load->held(), 0) << "taken out again";
    put(*box1, in + Vec3(-0.7f, 0.6f, 0));
    seconds(1);
    EXPECT_EQ(load->held(), 1);
    EXPECT_FALSE(log.contains("Kargo Bırakıldı2")) << "the same box counted twice";

    put(*box2, in + Vec3(0.7f, 0.6f, 0));
    seconds(2);
    EXPECT_TRUE(log.contains("Kargo Bırakıldı2"));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(log.count("Level Tamamlandı"), 1);
    EXPECT_EQ(Settings::getInt("Level48durumu"), 1);
}

// With the loader and the crane in one level, the loader's arm buttons share a corner with the
// crane's instruments: they show only while the loader runs, its engine button always.
TEST_F(PlaySceneTest, TheLoadersButtonsShowOnlyWhileItRuns) {
    const int level = 47;
    play(level);
    frames(2);
    const std::string arms = group(level) + "/LoaderControls/Arms";
    EXPECT_TRUE(active(group(level) + "/LoaderControls/Engine"));
    EXPECT_FALSE(active(arms));
    call(group(level) + "/Loader/Power#LoaderPower.StartLoader");
    frames(2);
    EXPECT_TRUE(active(arms));
    call(group(level) + "/TruckCranePower#ONOFFTruckCrane.StartCrane");
    frames(2);
    EXPECT_FALSE(active(arms)) << "the crane took over";
    EXPECT_TRUE(active(group(level) + "/LoaderControls/Engine"));
}

TEST_F(PlaySceneTest, LastLevelUnlocksNothing) {
    play(60);
    for (int i = 1; i <= 3; ++i) {
        deliver(60, i, i);
    }
    seconds(1.5);
    EXPECT_TRUE(active(group(60) + "/UI/FinishPanel"));
    EXPECT_FALSE(Settings::hasKey("Level61durumu"));
}

} // namespace
} // namespace jobsite::game::test

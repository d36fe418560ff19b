// The kit manager's creation steps on objects built in code, with a configuration of the
// test's choosing.
#include "game/kit/VelkoraManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "tests/kit/ScratchAssets.h"

#include <gtest/gtest.h>

namespace Velkora::test {
namespace {

using Core::VelkoraManager;
using Game::Common::CoinsSystem;
using jobsite::SceneManager;
using jobsite::Settings;

// The manager outlives scene loads, so the scenes and the stored keys are reset both before and
// after each test.
class VelkoraManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::reset();
        Settings::useInMemory();
    }
    void TearDown() override {
        SceneManager::reset();
        Settings::useInMemory();
    }
    // The manager does its work inside addComponent. The configuration file, any stored keys and
    // the CoinsSystem beside it must therefore be in place before it is added.
    VelkoraManager& makeManager(const std::string& name) {
        jobsite::SceneObject& o = SceneManager::active().createObject(name);
        o.addComponent<CoinsSystem>();
        return *o.addComponent<VelkoraManager>(); // wakes at once
    }
    // Fixture members are built before SetUp runs, so the content root already points at the
    // scratch folder when a manager wakes.
    ScratchAssets assets;
    jobsite::FrameLoop loop;
};

TEST_F(VelkoraManagerTest, SeedsAbsentKeysOnly) {
    assets.writeConfiguration(R"({"initialCoins": 250})");
    // The key is present with the value 0, so a manager that tested the value and not the presence
    // would switch the music back on.
    Settings::setInt("music_enabled", 0);
    VelkoraManager& m = makeManager("Manager");
    EXPECT_EQ(VelkoraManager::instance.get(), &m);
    EXPECT_EQ(m.coinsSystem.get(), m.getComponent<CoinsSystem>());
    EXPECT_EQ(Settings::getInt("Coins"), 250);
    EXPECT_EQ(Settings::getInt("sound_enabled"), 1);
    EXPECT_EQ(Settings::getInt("music_enabled"), 0);
    EXPECT_EQ(Settings::getInt("notifications_enabled"), 1);
    // The manager survives a scene load.
    SceneManager::setLoader([](jobsite::Scene&) { return true; }); // an empty scene
    // The loader stub adds nothing to the scene, so a manager found afterwards can only be the one
    // that was carried over.
    ASSERT_TRUE(SceneManager::loadNow("Elsewhere"));
    EXPECT_EQ(VelkoraManager::instance.get(), &m);
}

TEST_F(VelkoraManagerTest, BrokenConfigurationSeedsNothing) {
    assets.writeConfiguration(R"({"initialCoins": 250, "iapItems": [{"coinIcon": "Huge"}]})");
    jobsite::LogCapture log;
    VelkoraManager& m = makeManager("Manager");
    EXPECT_TRUE(log.contains("VelkoraManager: cannot read the configuration"));
    EXPECT_EQ(m.gameConfig.initialCoins, 0);
    EXPECT_TRUE(m.gameConfig.iapItems.empty());
    // hasKey is used because a stored 0 and a missing key could read alike. The valid 250 is not
    // used either: one bad icon rejects the whole record, and the keys stay absent.
    for (const char* key : {"Coins", "sound_enabled", "music_enabled", "notifications_enabled"}) {
        EXPECT_FALSE(Settings::hasKey(key)) << key;
    }
}

TEST_F(VelkoraManagerTest, ASecondManagerRemovesItself) {
    assets.writeConfiguration(R"({"initialCoins": 250})");
    VelkoraManager& first = makeManager("First");
    // A different amount, so that anything taken over from the second manager would show up as
    // 999.
    assets.writeConfiguration(R"({"initialCoins": 999})");
    makeManager("Second");
    // The second manager is only marked for removal when it wakes, so the count of one holds after
    // this frame has ended.
    loop.frames(1, 1.0 / 60.0); // destruction at the end of the frame
    EXPECT_EQ(VelkoraManager::instance.get(), &first);
    EXPECT_EQ(first.gameConfig.initialCoins, 250);
    EXPECT_EQ(jobsite::findAll<VelkoraManager>().size(), 1u);
    EXPECT_EQ(Settings::getInt("Coins"), 250);
}

} // namespace
} // namespace Velkora::test

/*
 * Checks that crane key bindings can be written and read as key names, and that the prefab with
 * the real bindings has no clashing keys. One test sets fields of a fresh component from text,
 * then reads them back as values and through a dump. The other instantiates the prefab, groups its
 * bindings into modifiers, single keys and direction keys, and records the first two groups in one
 * map so that a key used twice shows up. Both depend on the fixture registering the game types and
 * setting the content root beforehand.
 */
#include "game/crane/KeyController.h"

#include "engine/content/Assets.h"
#include "engine/content/Dump.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace jobsite::game {
namespace {

class KeyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameTypes();
        Assets::setContentRoot(JOBSITE_CONTENT_DIR);
    }
    // Objects are created in the active scene, so the scenes are dropped after each test to keep
    // them out of the next one.
    void TearDown() override { SceneManager::reset(); }

    // The returned component belongs to an object in the active scene, so the reference is good
    // only until TearDown. The capture covers both loading and instantiating, and one logged line
    // fails the test.
    KeyController& shippedTable() {
        LogCapture log;
        SceneObject& o = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"));
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        return *o.getComponent<KeyController>();
    }
};

TEST_F(KeyControllerTest, ContentNamesKeysAndDumpsShowThem) {
    auto* keys = SceneManager::active().createObject("Keys").addComponent<KeyController>();
    std::string error;
    ASSERT_TRUE(setFieldFromText(*keys, "handBrake", "\"Space\"", error)) << error;
    ASSERT_TRUE(setFieldFromText(*keys, "hook_AB", "\"LeftShift\"", error)) << error;
    // A bare number is taken as a key code, here 275 for RightArrow, while a key name needs its
    // own JSON quotes inside the text.
    ASSERT_TRUE(setFieldFromText(*keys, "supportsLiftBR_AB", "275", error)) << error;
    EXPECT_EQ(keys->handBrake, KeyCode::Space);
    EXPECT_EQ(keys->hook_AB, KeyCode::LeftShift);
    EXPECT_EQ(keys->supportsLiftBR_AB, KeyCode::RightArrow);

    const std::string dump = dumpComponent(*keys);
    EXPECT_NE(dump.find("\"handBrake\":\"Space\""), std::string::npos) << dump;
    // This field was not set above, so it shows how an unbound key is dumped.
    EXPECT_NE(dump.find("\"rotationHookRight\":\"None\""), std::string::npos) << dump;
    EXPECT_FALSE(setFieldFromText(*keys, "handBrake", "\"NoSuchKey\"", error));
}

// The shipped bindings: a modifier held for one two-key function must not start another
// function by itself, and a single key must not be one of the direction keys that the
// modifiers share, or holding "1 + Down" would also lower the boom.
TEST_F(KeyControllerTest, ShippedBindingsDoNotOverlap) {
    KeyController& k = shippedTable();
    const std::vector<std::pair<const char*, KeyCode>> modifiers{
        {"arrow_AB", k.arrow_AB},
        {"hook_AB", k.hook_AB},
        {"supportsFL_AB", k.supportsFL_AB},
        {"supportsFR_AB", k.supportsFR_AB},
        {"supportsBL_AB", k.supportsBL_AB},
        {"supportsBR_AB", k.supportsBR_AB},
        {"supportsLiftFL_AB", k.supportsLiftFL_AB},
        {"supportsLiftFR_AB", k.supportsLiftFR_AB},
        {"supportsLiftBL_AB", k.supportsLiftBL_AB},
        {"supportsLiftBR_AB", k.supportsLiftBR_AB},
    };
    const std::vector<std::pair<const char*, KeyCode>> singles{
        {"cameraOnMouse", k.cameraOnMouse},
        {"cameraCraneA_B", k.cameraCraneA_B},
        {"beepSound", k.beepSound},
        {"handBrake", k.handBrake},
        {"headlinghts", k.headlinghts},
        {"turning", k.turning},
        {"uPTruckLift", k.uPTruckLift},
        {"downTruckLift", k.downTruckLift},
        {"rotationCraneLeft", k.rotationCraneLeft},
        {"rotationCraneRight", k.rotationCraneRight},
        {"arrowUp", k.arrowUp},
        {"arrowDown", k.arrowDown},
        {"onOffHook", k.onOffHook},
        {"cargoCapture", k.cargoCapture},
        {"onOffCrane", k.onOffCrane},
        {"hookCamera", k.hookCamera},
        {"joinTrailer", k.joinTrailer},
        {"openTrailer", k.openTrailer},
    };
    // Functions may share these keys, so the list can hold duplicates: it is only looked up in the
    // map below and not added to it.
    const std::vector<KeyCode> directions{
        k.arrowForward_A,   k.arrowBack_B,      k.hookUp_A,         k.hookDown_B,
        k.supportsFL_A,     k.supportsFL_B,     k.supportsBR_A,     k.supportsBR_B,
        k.supportsLiftFL_A, k.supportsLiftFL_B, k.supportsLiftBR_B, k.supportsLiftBR_A,
    };

    // Maps each key to the first binding that claimed it. If hook_AB and handBrake were both
    // LeftShift, the second emplace would fail and the message would read "handBrake shares
    // hook_AB". The messages use operator[] only after a failure, so they add no entries on a
    // passing run.
    std::map<KeyCode, std::string> owner;
    for (const auto& [name, key] : modifiers) {
        // Two unbound fields would otherwise be reported as sharing None, so a missing binding
        // stops the test first.
        ASSERT_NE(key, KeyCode::None) << name;
        EXPECT_TRUE(owner.emplace(key, name).second) << name << " shares " << owner[key];
    }
    for (const auto& [name, key] : singles) {
        ASSERT_NE(key, KeyCode::None) << name;
        EXPECT_TRUE(owner.emplace(key, name).second) << name << " shares " << owner[key];
    }
    for (KeyCode key : directions) {
        ASSERT_NE(key, KeyCode::None);
        EXPECT_EQ(owner.count(key), 0u) << keyName(key) << " is also " << owner[key];
    }
}

} // namespace
} // namespace jobsite::game

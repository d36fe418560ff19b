#include "game/options/KeyBindings.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Dump.h"
#include "engine/content/Prefab.h"
#include "engine/ui/UIText.h"
#include "game/crane/KeyController.h"
#include "game/loader/FrontArrow.h"
#include "game/options/OptionsMenu.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "tests/shell/ShellFixture.h"

#include <filesystem>

namespace jobsite::game::test {
namespace {

class KeyBindingsTest : public ShellFixture {
protected:
    KeyController& freshTable() {
        SceneObject& o = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"));
        return *o.getComponent<KeyController>();
    }
    void tap(KeyCode key) {
        InputControl::keyEvent(key, true);
        frames(1);
        InputControl::keyEvent(key, false);
        frames(1);
    }
};

TEST_F(KeyBindingsTest, AReboundKeyDrivesItsFunctionAndTheOldKeyDoesNot) {
    Settings::setInt("bind.beepSound", static_cast<int>(KeyCode::N));
    Settings::setInt("LevelAc", 1);
    open("Levels");
    auto* truck = component<CarControllerTruck>("/Level1/Truck");
    auto* horn = component<AudioSource>("/Level1/Truck/SoundSus");
    ASSERT_TRUE(truck && horn);
    component<ONOFFTruckCrane>("/Level1/TruckCranePower")->StartTruck();
    frames(60);
    truck->keyHorn_Bool = true;
    EXPECT_EQ(component<KeyController>("/KeyController")->beepSound, KeyCode::N);

    const int before = horn->playCount();
    tap(KeyCode::H);
    EXPECT_EQ(horn->playCount(), before);
    tap(KeyCode::N);
    EXPECT_EQ(horn->playCount(), before + 1);
}

TEST_F(KeyBindingsTest, BindingsSurviveARestart) {
    const auto dir = std::filesystem::temp_directory_path() / "jobsite-bindings-test";
    std::filesystem::remove_all(dir);
    Settings::openAt(dir.string());
    {
        KeyController& keys = freshTable();
        ASSERT_EQ(KeyBindings::rebind(keys, "onOffCrane", KeyCode::N).outcome,
                  RebindResult::Outcome::Bound);
    }
    Settings::close();
    SceneManager::reset();

    Settings::openAt(dir.string());
    KeyController& keys = freshTable();
    EXPECT_EQ(keys.onOffCrane, KeyCode::N);
    EXPECT_NE(dumpComponent(keys).find("\"onOffCrane\":\"N\""), std::string::npos);
    Settings::close();
    std::filesystem::remove_all(dir);
}

TEST_F(KeyBindingsTest, ConflictsAreSwappedOrRefused) {
    struct Case {
        const char* label;
        const char* field;
        KeyCode key;
        RebindResult::Outcome outcome;
        const char* swappedWith;
    };
    // The shipped table: H horn, L headlights, Space hand brake, N free; Down and Up are shared
    // by design by the modifier functions.
    const Case cases[] = {
        {"free key", "beepSound", KeyCode::N, RebindResult::Outcome::Bound, ""},
        {"one holder swaps", "beepSound", KeyCode::L, RebindResult::Outcome::Swapped,
         "headlinghts"},
        {"many holders refuse", "handBrake", KeyCode::DownArrow, RebindResult::Outcome::Refused,
         ""},
        {"the key it shares by design", "arrowForward_A", KeyCode::DownArrow,
         RebindResult::Outcome::Bound, ""},
        {"the other direction", "arrowForward_A", KeyCode::UpArrow, RebindResult::Outcome::Refused,
         ""},
        {"kept by the game", "onOffCrane", KeyCode::Escape, RebindResult::Outcome::Refused, ""},
        {"unknown field", "noSuchKey", KeyCode::J, RebindResult::Outcome::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Settings::useInMemory();
        KeyController& keys = freshTable();
        const auto before = KeyBindings::keyFields(keys);
        std::vector<KeyCode> oldKeys;
        for (const KeyField& f : before) {
            oldKeys.push_back(*f.key);
        }
        const RebindResult r = KeyBindings::rebind(keys, c.field, c.key);
        EXPECT_EQ(r.outcome, c.outcome) << r.message;
        EXPECT_EQ(r.other, c.swappedWith);
        const auto after = KeyBindings::keyFields(keys);
        for (std::size_t i = 0; i < after.size(); ++i) {
            const std::string& name = after[i].name;
            const bool target = name == c.field && c.outcome != RebindResult::Outcome::Refused;
            if (target) {
                EXPECT_EQ(*after[i].key, c.key);
                EXPECT_EQ(Settings::getInt("bind." + name, 0), static_cast<int>(c.key));
            } else if (name == c.swappedWith) {
                // The other function takes the rebound one's old key.
                const auto from =
                    std::find_if(before.begin(), before.end(),
                                 [&](const KeyField& f) { return f.name == c.field; });
                EXPECT_EQ(*after[i].key, oldKeys[static_cast<std::size_t>(from - before.begin())]);
            } else {
                EXPECT_EQ(*after[i].key, oldKeys[i]) << name;
                EXPECT_FALSE(Settings::hasKey("bind." + name)) << name;
            }
        }
        SceneManager::reset();
    }
}

TEST_F(KeyBindingsTest, BadStoredBindingsAreLoggedAndTheDefaultsStay) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, int>> stored;
        const char* logged;
    };
    const Case cases[] = {
        {"no such key", {{"bind.beepSound", 9999}}, "bind.beepSound = 9999 names no key"},
        {"a key the game keeps",
         {{"bind.beepSound", static_cast<int>(KeyCode::Escape)}},
         "names no key it can use"},
        {"two functions on one key",
         {{"bind.beepSound", static_cast<int>(KeyCode::L)}},
         "bind.beepSound and headlinghts are both on L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Settings::useInMemory();
        for (auto [key, value] : c.stored) {
            Settings::setInt(key, value);
        }
        LogCapture log;
        KeyController& keys = freshTable();
        EXPECT_EQ(keys.beepSound, KeyCode::H);
        EXPECT_EQ(keys.headlinghts, KeyCode::L);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().front().find(c.logged), std::string::npos) << log.lines().front();
        SceneManager::reset();
    }
}

// The loader's parts keep keys of their own; they take stored bindings the same way, under
// their type's name since their field names repeat from part to part.
TEST_F(KeyBindingsTest, TheLoadersOwnKeysTakeStoredBindingsToo) {
    Settings::setInt("bind.FrontArrow.KeyFOR1", static_cast<int>(KeyCode::F12));
    open("Yard");
    auto* arm = findFirst<FrontArrow>();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->KeyFOR1, KeyCode::F12);
    EXPECT_EQ(KeyBindings::storeKey(*arm, "KeyFOR1"), "bind.FrontArrow.KeyFOR1");
    EXPECT_EQ(KeyBindings::storeKey(*component<KeyController>("/KeyController"), "beepSound"),
              "bind.beepSound");
}

// The screen as a player works it: a row, a key, the message, and reset.
TEST_F(KeyBindingsTest, TheOptionsScreenRebindsAndResets) {
    open("Giris");
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Menu/OptionsButton"));
    frames(1);
    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Box/KeysButton"));
    frames(1);
    auto* menu = component<OptionsMenu>("/Options");
    auto* keys = component<KeyController>("/KeyController");
    auto* status = component<UIText>("/Options/Panel/Keys/Status");
    ASSERT_TRUE(menu && keys && status);
    auto* hornKey = menu->rows[0].keyText.get();
    ASSERT_EQ(menu->rows[0].field, "beepSound");
    EXPECT_EQ(hornKey->text, "H");

    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Keys/List/Rows/Row0"));
    frames(1);
    EXPECT_EQ(menu->listeningRow(), 0);
    tap(KeyCode::L);
    EXPECT_EQ(keys->beepSound, KeyCode::L);
    EXPECT_EQ(keys->headlinghts, KeyCode::H);
    EXPECT_EQ(hornKey->text, "L");
    EXPECT_EQ(status->text, "Horn: L. Headlights took its old key");

    // Escape while listening cancels and leaves the screen open.
    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Keys/List/Rows/Row0"));
    frames(1);
    tap(KeyCode::Escape);
    EXPECT_EQ(menu->listeningRow(), -1);
    EXPECT_EQ(keys->beepSound, KeyCode::L);
    EXPECT_TRUE(menu->isOpen());

    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Keys/Reset"));
    EXPECT_EQ(keys->beepSound, KeyCode::H);
    EXPECT_EQ(keys->headlinghts, KeyCode::L);
    EXPECT_FALSE(Settings::hasKey("bind.beepSound"));
    EXPECT_FALSE(Settings::hasKey("bind.headlinghts"));
}

} // namespace
} // namespace jobsite::game::test

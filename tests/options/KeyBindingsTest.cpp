/*
 * Exercises key rebinding from three sides: calling rebind on a component that holds keys,
 * bringing up a table or scene when bindings are already stored, and working the options screen by
 * clicks and taps. The checks compare the key held by the live component, the number stored under
 * a "bind." name and, for the screen, the text of the row. Stored bindings are written before the
 * table or scene is created, since that is when they are taken up. The table-driven tests start
 * each case on fresh in-memory settings and end it with a scene reset, so one case's binding
 * cannot reach the next.
 */
#include "game/options/KeyBindings.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Dump.h"
#include "engine/content/Prefab.h"
#include "engine/ui/UIText.h"
#include "game/crane/KeyController.h"
#include "game/loader/FrontArrow.h"
#include "game/loader/FrontBucket.h"
#include "game/loader/FrontLift.h"
#include "game/loader/RearArron.h"
#include "game/loader/Ticks.h"
#include "game/options/KeySet.h"
#include "game/options/OptionsMenu.h"
#include "game/vehicles/Cabin.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "tests/shell/ShellFixture.h"

#include <filesystem>
#include <unistd.h>

namespace jobsite::game::test {
namespace {

class KeyBindingsTest : public ShellFixture {
protected:
    // Creates a key table from its prefab without opening a scene. Callers read the fields
    // straight away with no frame run in between, so stored bindings have to be applied by the
    // time instantiate returns. The table belongs to the scene system: don't use the reference
    // after SceneManager::reset.
    KeyController& freshTable() {
        SceneObject& o = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"));
        return *o.getComponent<KeyController>();
    }
};

TEST_F(KeyBindingsTest, AReboundKeyDrivesItsFunctionAndTheOldKeyDoesNot) {
    // Must come before open: the scene's key table takes its stored bindings while it is being set
    // up.
    Settings::setInt("bind.beepSound", static_cast<int>(KeyCode::Keypad7));
    Settings::setInt("LevelAc", 1);
    open("Levels");
    auto* truck = component<CarControllerTruck>("/Level1/Truck");
    auto* horn = component<AudioSource>("/Level1/Truck/SoundSus");
    ASSERT_TRUE(truck && horn);
    component<ONOFFTruckCrane>("/Level1/TruckCranePower")->StartTruck();
    frames(60);
    truck->keyHorn_Bool = true;
    EXPECT_EQ(component<KeyController>("/KeyController")->beepSound, KeyCode::Keypad7);

    // Counted relative to this point, so sounds played while the truck started don't matter. H
    // must add nothing and Keypad7 exactly one.
    const int before = horn->playCount();
    tap(KeyCode::H);
    EXPECT_EQ(horn->playCount(), before);
    tap(KeyCode::Keypad7);
    EXPECT_EQ(horn->playCount(), before + 1);
}

TEST_F(KeyBindingsTest, BindingsSurviveARestart) {
    // The process id keeps test runs going on at the same time out of each other's directory. The
    // remove_all below clears what an earlier process with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("jobsite-bindings-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    Settings::openAt(dir.string());
    {
        // The inner block ends the life of this reference before the reset below takes the table
        // away.
        KeyController& keys = freshTable();
        ASSERT_EQ(KeyBindings::rebind(keys, "onOffCrane", KeyCode::N).outcome,
                  RebindResult::Outcome::Bound);
    }
    // Closing the store and dropping the first table leaves the directory as the only place the
    // second table can get N from.
    Settings::close();
    SceneManager::reset();

    Settings::openAt(dir.string());
    KeyController& keys = freshTable();
    EXPECT_EQ(keys.onOffCrane, KeyCode::N);
    // The dump writes a key by its name, not by its number.
    EXPECT_NE(dumpComponent(keys).find("\"onOffCrane\":\"N\""), std::string::npos);
    Settings::close();
    std::filesystem::remove_all(dir);
}

TEST_F(KeyBindingsTest, ConflictsAreSwappedOrRefused) {
    // The swappedWith field is what the result must report as the other function; it is empty for
    // any outcome but Swapped.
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
        // Fields give their key through a pointer, so the values are copied out before the rebind.
        // Reading through these pointers afterwards could show the new keys instead of the old
        // ones.
        const auto before = KeyBindings::keyFields(keys);
        std::vector<KeyCode> oldKeys;
        for (const KeyField& f : before) {
            oldKeys.push_back(*f.key);
        }
        const RebindResult r = KeyBindings::rebind(keys, c.field, c.key);
        EXPECT_EQ(r.outcome, c.outcome) << r.message;
        EXPECT_EQ(r.other, c.swappedWith);
        const auto after = KeyBindings::keyFields(keys);
        // Each field falls into one of three groups. With beepSound going from H to L, beepSound
        // must hold L and have it stored, headlinghts must hold H, and every other field must keep
        // its key with nothing stored. Matching old keys by index relies on keyFields listing the
        // fields in the same order both times.
        for (std::size_t i = 0; i < after.size(); ++i) {
            const std::string& name = after[i].name;
            // In a refused case no field counts as the target, so the requested one is checked
            // with the rest: key unchanged, nothing stored.
            const bool target = name == c.field && c.outcome != RebindResult::Outcome::Refused;
            if (target) {
                EXPECT_EQ(*after[i].key, c.key);
                EXPECT_EQ(Settings::getInt("bind." + name, 0), static_cast<int>(c.key));
            } else if (name == c.swappedWith) {
                // The other function takes the rebound one's old key.
                const auto from =
                    std::find_if(before.begin(), before.end(),
                                 [&](const KeyField& f) { return f.name == c.field; });
                // The search finds its field here, since a swap case names a real one, and its
                // index is also its place in oldKeys.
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
    // The stored pairs are setting names with raw key numbers; logged is a piece of text that the
    // first log line must contain.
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
        // Capture has to start before the table is created, because the complaints are logged
        // during its setup.
        LogCapture log;
        KeyController& keys = freshTable();
        // Both functions are checked because of the last case: with beepSound stored as L, it is
        // beepSound that goes back to H, while headlinghts, which had nothing stored, keeps L.
        EXPECT_EQ(keys.beepSound, KeyCode::H);
        EXPECT_EQ(keys.headlinghts, KeyCode::L);
        // A fatal check, since front() on an empty list is undefined.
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
    // A part's setting name carries its type, while a field of the main key table is stored under
    // its bare name.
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
    // The row's text object is held across the steps below, so each later check reads what the
    // screen shows at that moment.
    auto* hornKey = menu->rows[0].keyText.get();
    ASSERT_EQ(menu->rows[0].field, "beepSound");
    EXPECT_EQ(hornKey->text, "H");

    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Keys/List/Rows/Row0"));
    frames(1);
    // Gives the index of the row waiting for a key, or -1 when none is waiting.
    EXPECT_EQ(menu->listeningRow(), 0);
    // L is held by one other function, so this is a swap: the horn goes from H to L and the
    // headlights from L to H. The status line has to tell the player about both.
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

    // No frame runs between the click and the checks, so the reset must be complete when the click
    // returns. It has to clear the stored entries of both swapped functions, not just put the keys
    // back.
    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Keys/Reset"));
    EXPECT_EQ(keys->beepSound, KeyCode::H);
    EXPECT_EQ(keys->headlinghts, KeyCode::L);
    EXPECT_FALSE(Settings::hasKey("bind.beepSound"));
    EXPECT_FALSE(Settings::hasKey("bind.headlinghts"));
}

// The loader is driven alone, so its keys clash with each other and with the functions every
// machine uses (hand brake, free pointer), never with the truck's or the crane's own.
TEST_F(KeyBindingsTest, LoaderKeysClashOnlyWhereBothCanBeWorkedAtOnce) {
    struct Case {
        const char* label;
        const char* table; // a loader part, or "" for the key table
        const char* field;
        KeyCode key;
        RebindResult::Outcome outcome;
        const char* swappedWith;
    };
    // Shipped: the arm holds with Z, the bucket with X, the boom with T, both front feet with
    // Slash; the forward keys share Minus, the back keys Equals; H horn, Space hand brake.
    const Case cases[] = {
        {"a truck key", "FrontArrow", "KeyAB1", KeyCode::H, RebindResult::Outcome::Bound, ""},
        {"a crane key", "RearArron", "KeyAB_Arrow2", KeyCode::LeftShift,
         RebindResult::Outcome::Bound, ""},
        {"the hand brake", "FrontArrow", "KeyAB1", KeyCode::Space, RebindResult::Outcome::Swapped,
         "handBrake"},
        {"another part's key", "FrontArrow", "KeyAB1", KeyCode::T, RebindResult::Outcome::Swapped,
         "RearArron.KeyAB_Arrow2"},
        {"the same part's key", "FrontArrow", "KeyAB1", KeyCode::X, RebindResult::Outcome::Swapped,
         "FrontArrow.KeyAB2"},
        {"a key both feet hold", "Ticks", "KeyAB", KeyCode::Slash, RebindResult::Outcome::Refused,
         ""},
        {"the forward keys' key", "FrontArrow", "KeyBAK1", KeyCode::Minus,
         RebindResult::Outcome::Refused, ""},
        {"a truck function onto a loader key", "", "beepSound", KeyCode::T,
         RebindResult::Outcome::Bound, ""},
        {"the free pointer onto a loader key", "", "cameraOnMouse", KeyCode::T,
         RebindResult::Outcome::Swapped, "RearArron.KeyAB_Arrow2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Settings::useInMemory();
        open("Giris");
        // A loader part's keys are reached here through a KeySet under the options object, not
        // through the part itself. The cast gives both arms of the conditional a common type.
        Component* table = *c.table ? static_cast<Component*>(component<KeySet>(
                                          std::string("/Options/LoaderKeys/") + c.table))
                                    : component<KeyController>("/KeyController");
        ASSERT_NE(table, nullptr);
        // The same key can give different outcomes. T is the boom's hold key: the arm's KeyAB1 and
        // the free pointer swap with it, while the horn is simply bound to it, because the truck's
        // horn and the loader's boom are not worked together.
        const RebindResult r = KeyBindings::rebind(*table, c.field, c.key);
        EXPECT_EQ(r.outcome, c.outcome) << r.message;
        // A loader part's field is reported with its type in front, as in
        // "RearArron.KeyAB_Arrow2"; one from the key table is reported bare, as in "handBrake".
        EXPECT_EQ(r.other, c.swappedWith);
        const std::string stored = KeyBindings::storeKey(*table, c.field);
        // A refusal must leave no trace in the settings, or the refused key would come up as a
        // stored binding at the next start.
        if (c.outcome == RebindResult::Outcome::Refused) {
            EXPECT_FALSE(Settings::hasKey(stored));
        } else {
            EXPECT_EQ(Settings::getInt(stored, 0), static_cast<int>(c.key));
        }
        SceneManager::reset();
    }
}

// Parts that ship sharing a key, such as both feet on Slash, must not be taken for a clash: the
// first case stores nothing and expects no complaint. A stored key that does clash is put back on
// its shipped one.
TEST_F(KeyBindingsTest, StoredLoaderKeysOnOneKeyGoBackAndTheShippedOverlapsStay) {
    struct Case {
        const char* label;
        KeyCode stored; // for the front arm's hold key, shipped Z
        KeyCode inForce;
        const char* logged; // "" for no KeyBindings line at all
    };
    const Case cases[] = {
        {"nothing stored", KeyCode::None, KeyCode::Z, ""},
        {"the horn's key", KeyCode::H, KeyCode::H, ""},
        {"the boom's key", KeyCode::T, KeyCode::Z,
         "bind.FrontArrow.KeyAB1 and RearArron.KeyAB_Arrow2 are both on T; FrontArrow.KeyAB1 is "
         "back on Z"},
        {"the hand brake's key", KeyCode::Space, KeyCode::Z, "and handBrake are both on Space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Settings::useInMemory();
        Settings::setInt("LevelAc", 4); // a loader level
        // None marks the case in which no setting is written at all, rather than a stored value of
        // None.
        if (c.stored != KeyCode::None) {
            Settings::setInt("bind.FrontArrow.KeyAB1", static_cast<int>(c.stored));
        }
        LogCapture log;
        open("Levels");
        // The binding lives in two places, the arm in the level and the KeySet behind the options
        // list. Both must end on the same key, or the screen would show one key while the arm
        // obeys another.
        auto* arm = component<FrontArrow>("/Level4/Loader/FrontArm");
        auto* keys = component<KeySet>("/Options/LoaderKeys/FrontArrow");
        ASSERT_TRUE(arm && keys);
        EXPECT_EQ(arm->KeyAB1, c.inForce);
        // Confirms that index 1 is the wanted field before its key is read on the next line.
        EXPECT_EQ(keys->keys[1].field, "KeyAB1");
        EXPECT_EQ(keys->keys[1].key, c.inForce);
        // The boom keeps T in every case, including the one where the arm was stored on T: the
        // function with the stored key gives way.
        EXPECT_EQ(component<RearArron>("/Level4/Loader/RearFrame")->KeyAB_Arrow2, KeyCode::T);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            EXPECT_FALSE(log.contains("KeyBindings"));
        }
        SceneManager::reset();
    }
}

// The options screen in a loader level: the live loader takes the key at once.
TEST_F(KeyBindingsTest, TheOptionsScreenRebindsTheLoadersKeysAndResetsThem) {
    Settings::setInt("LevelAc", 4);
    open("Levels");
    auto* menu = component<OptionsMenu>("/Options");
    auto* arm = component<FrontArrow>("/Level4/Loader/FrontArm");
    ASSERT_TRUE(menu && arm);
    // The row is looked up by table type and field, so the test does not depend on the order of
    // the list. The null check comes first because a row may have no table, and tableType needs a
    // real one.
    int row = -1;
    for (std::size_t i = 0; i < menu->rows.size(); ++i) {
        const KeyBindingRow& r = menu->rows[i];
        if (r.table && KeyBindings::tableType(*r.table) == "FrontArrow" && r.field == "KeyAB1") {
            row = static_cast<int>(i);
        }
    }
    ASSERT_GE(row, 0);
    menu->Open();
    menu->OpenKeys();
    frames(1);
    // Stays in use after the screen is closed and opened again, so the rows must keep the same
    // text objects.
    const UIText& keyText = *menu->rows[static_cast<std::size_t>(row)].keyText;
    EXPECT_EQ(keyText.text, "Z");
    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Keys/List/Rows/Row" + std::to_string(row)));
    frames(1);
    tap(KeyCode::N);
    EXPECT_EQ(arm->KeyAB1, KeyCode::N);
    EXPECT_EQ(keyText.text, "N");
    EXPECT_EQ(Settings::getInt("bind.FrontArrow.KeyAB1", 0), static_cast<int>(KeyCode::N));
    menu->Close();

    // N with the arm's forward key works the arm; Z no longer does.
    auto armAfter = [&](KeyCode hold) {
        // Returns how far the arm turned while both keys were held for ten frames. Both keys are
        // released, with a frame to take that in, so that nothing is still held when the next call
        // starts.
        const float before = arm->armRot.x;
        InputControl::keyEvent(hold, true);
        InputControl::keyEvent(arm->KeyFOR1, true);
        frames(10);
        InputControl::keyEvent(arm->KeyFOR1, false);
        InputControl::keyEvent(hold, false);
        frames(1);
        return arm->armRot.x - before;
    };
    // Z is tried first, while the arm has not yet been worked. Left-over movement from the N run
    // could otherwise spoil the exact comparison with zero.
    EXPECT_EQ(armAfter(KeyCode::Z), 0.0f);
    EXPECT_NE(armAfter(KeyCode::N), 0.0f);

    menu->Open();
    menu->OpenKeys();
    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Keys/Reset"));
    EXPECT_EQ(arm->KeyAB1, KeyCode::Z);
    EXPECT_EQ(keyText.text, "Z");
    EXPECT_FALSE(Settings::hasKey("bind.FrontArrow.KeyAB1"));
}

// Every key a machine of the game binds can be changed from the list: the key table's, the
// cab's and each loader part's.
TEST_F(KeyBindingsTest, TheKeyListHasEveryRebindableKey) {
    Settings::setInt("LevelAc", 4);
    open("Levels");
    // Brings in a cab, whose keys are to be checked along with those of the loader already in this
    // level.
    instantiate(Assets::load<Prefab>("prefabs/truck.json"));
    frames(1);
    auto* menu = component<OptionsMenu>("/Options");
    ASSERT_TRUE(menu);
    std::vector<Component*> tables{component<KeyController>("/KeyController")};
    // Generic because each findAll gives a list of a different component type; the insert turns
    // the pointers into Component pointers.
    auto add = [&](auto parts) { tables.insert(tables.end(), parts.begin(), parts.end()); };
    add(findAll<Cabin>());
    add(findAll<FrontArrow>());
    add(findAll<FrontBucket>());
    add(findAll<FrontLift>());
    add(findAll<RearArron>());
    add(findAll<Ticks>());
    // One key table, one cab and five loader parts make seven. Without this count, a part that was
    // not found would drop out of the loop below and its keys would go unchecked.
    ASSERT_EQ(tables.size(), 7u) << "the key table, the cab and five loader parts";
    for (Component* table : tables) {
        const std::string type = KeyBindings::tableType(*table);
        for (const KeyField& f : KeyBindings::keyFields(*table)) {
            // Bound by content, read by nothing: no function to rebind.
            if (f.name == "rotationHookLeft" || f.name == "rotationHookRight") {
                continue;
            }
            const bool listed =
                std::any_of(menu->rows.begin(), menu->rows.end(), [&](const KeyBindingRow& r) {
                    // A row without a table stands for the main key table. Type and field are both
                    // compared because field names repeat between the loader's parts.
                    const std::string rowType =
                        r.table ? KeyBindings::tableType(*r.table) : "KeyController";
                    return rowType == type && r.field == f.name;
                });
            EXPECT_TRUE(listed) << type << "." << f.name;
        }
    }
}

TEST_F(KeyBindingsTest, TheCabsKeysAreReboundFromTheList) {
    Settings::setInt("LevelAc", 1);
    open("Levels");
    auto* menu = component<OptionsMenu>("/Options");
    auto* cab = findFirst<Cabin>();
    ASSERT_TRUE(menu && cab);
    // Remains -1 if no row matches, which the check after the loop turns into a failure before it
    // is used as an index.
    int row = -1;
    for (std::size_t i = 0; i < menu->rows.size(); ++i) {
        const KeyBindingRow& r = menu->rows[i];
        if (r.table && KeyBindings::tableType(*r.table) == "Cabin" && r.field == "keyLeftDoor") {
            row = static_cast<int>(i);
        }
    }
    ASSERT_GE(row, 0);
    menu->Open();
    menu->OpenKeys();
    frames(1);
    EXPECT_EQ(menu->rows[static_cast<std::size_t>(row)].keyText->text, "N");
    ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Keys/List/Rows/Row" + std::to_string(row)));
    frames(1);
    tap(KeyCode::Keypad1);
    menu->Close();
    EXPECT_EQ(cab->keyLeftDoor, KeyCode::Keypad1) << "the live cab takes the key at once";
    EXPECT_EQ(Settings::getInt("bind.Cabin.keyLeftDoor", 0), static_cast<int>(KeyCode::Keypad1));
    // The old key goes first, so the change expected afterwards can only come from the new key.
    tap(KeyCode::N);
    EXPECT_TRUE(cab->a) << "the old key leaves the door shut";
    tap(KeyCode::Keypad1);
    EXPECT_FALSE(cab->a) << "the new key opens it";
}

} // namespace
} // namespace jobsite::game::test

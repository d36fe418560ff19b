// Free ride on the shipped scenes: which machine is driven, what stands at the parking spots,
// the garage menu and its picks, and the home screen's coin balance.
#include "engine/core/Random.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/ui/UIText.h"
#include "game/shell/FreeRideOyun.h"
#include "game/shell/FreeRideSistemi.h"
#include "tests/shell/ShellFixture.h"

#include <set>

namespace jobsite::game::test {
namespace {

// Indexed by machine number, the value stored under "AracSecimi"; the panels below use the same
// index. Slot 0 is a filler, as 0 means no machine.
const char* const kMachines[] = {"", "Truck", "CraneTruck", "Loader"};
const char* const kPanels[] = {"", "/TrailerControls", "/Controls", "/LoaderPanel"};
const Vec3 kInGarage(-125, 0.3f, 0);
const Vec3 kOutside(-100, 0.3f, 0);

// Finds machines by which scene objects are active, so the checks rest on what a player would see
// and not on the game's own variables.
class FreeRideTest : public ShellFixture {
protected:
    // The machine shown to drive, 0 when none is.
    int driven() {
        // Goes on after a match to catch a second machine, and requires each panel to be shown
        // exactly when its machine is. Call it only before the garage is entered: the menu hides
        // the panel, which would fail here.
        int found = 0;
        for (int v = 1; v <= 3; ++v) {
            if (active(std::string("/") + kMachines[v])) {
                EXPECT_EQ(found, 0) << "two machines shown";
                found = v;
            }
            EXPECT_EQ(active(kPanels[v]), found == v) << kPanels[v];
        }
        return found;
    }

    // The machine parked at a spot, 0 when none is; fails when more than one is.
    int parkedAt(int spot) {
        int found = 0;
        for (int v = 1; v <= 3; ++v) {
            if (active("/Park" + std::to_string(spot) + "/" + kMachines[v])) {
                EXPECT_EQ(found, 0) << "two machines at spot " << spot;
                found = v;
            }
        }
        return found;
    }

    // The spot copy the draw shows: of the two others, the lower on 0, the higher on 1.
    static int expectedAt(int drivenMachine, int draw) {
        // Filled in rising order: with machine 2 driven it holds 1 and 3, so draw 0 gives 1 and
        // draw 1 gives 3. The driven machine must be 1 to 3, or three values would go into two
        // slots.
        int others[2];
        int n = 0;
        for (int v = 1; v <= 3; ++v) {
            if (v != drivenMachine) {
                others[n++] = v;
            }
        }
        return others[draw];
    }

    // Compares the scene with the draws the game made, so it holds for any seed. Each spot is
    // checked by itself; both may show the same machine.
    void checkSpots(int v) {
        auto* oyun = component<FreeRideOyun>("/FreeRideOyun");
        ASSERT_TRUE(oyun);
        EXPECT_EQ(parkedAt(2), expectedAt(v, oyun->park2aracsec));
        EXPECT_EQ(parkedAt(3), expectedAt(v, oyun->park3aracsec));
    }

    // Places the machine directly, then runs a few frames so the game can react before the caller
    // checks.
    void driveTo(int v, Vec3 where) {
        moveObject(*at(std::string("/") + kMachines[v]), where);
        frames(5);
    }
};

TEST_F(FreeRideTest, FromTheHomeScreenTheTruckOrTheCraneTruckIsDrivenNeverTheLoader) {
    std::set<int> seen;
    // Enough seeds for both machines to turn up; the set at the end fails if either is never
    // drawn.
    for (int seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        open("FreeRide");
        int v = driven();
        // Stops here on a wrong machine, because the spot check needs a valid one.
        ASSERT_TRUE(v == 1 || v == 2) << v;
        seen.insert(v);
        checkSpots(v);
        EXPECT_FALSE(Settings::hasKey("AracSecimi")) << "nothing to clear";
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(FreeRideTest, AStoredPickIsDrivenOnceAndCleared) {
    for (int v = 1; v <= 3; ++v) {
        SCOPED_TRACE(v);
        for (int seed = 1; seed <= 4; ++seed) {
            Random::seed(seed);
            // Stored again for each seed, since opening the scene uses the pick up.
            Settings::setInt("AracSecimi", v);
            open("FreeRide");
            EXPECT_EQ(driven(), v);
            checkSpots(v);
            // The default of -1 tells a stored 0 from a missing key: clearing writes 0 and doesn't
            // delete the key.
            EXPECT_EQ(Settings::getInt("AracSecimi", -1), 0);
        }
    }
}

TEST_F(FreeRideTest, AnUnknownPickSetsUpNothingAndIsCleared) {
    // One value below the range, one just above it and one far above.
    for (int pick : {-1, 4, 99}) {
        SCOPED_TRACE(pick);
        Settings::setInt("AracSecimi", pick);
        open("FreeRide");
        EXPECT_EQ(driven(), 0);
        EXPECT_EQ(parkedAt(2), 0);
        EXPECT_EQ(parkedAt(3), 0);
        EXPECT_EQ(Settings::getInt("AracSecimi", -1), 0);
        EXPECT_FALSE(active("/Canvas/GarajMenu"));
    }
}

TEST_F(FreeRideTest, TheGarageOpensItsMenuAndItStaysOpenOutside) {
    for (int v = 1; v <= 3; ++v) {
        SCOPED_TRACE(v);
        Settings::setInt("AracSecimi", v);
        open("FreeRide");
        EXPECT_FALSE(active("/Canvas/GarajMenu"));
        // Moving about outside must not open the menu; only the garage may.
        driveTo(v, kOutside);
        EXPECT_FALSE(active("/Canvas/GarajMenu"));
        driveTo(v, kInGarage);
        EXPECT_TRUE(active("/Canvas/GarajMenu"));
        EXPECT_FALSE(active(kPanels[v]));
        EXPECT_FALSE(active("/Canvas/AracPanel"));
        driveTo(v, kOutside);
        // Half a second or so of frames outside gives a menu that closes late the time to show it.
        frames(30);
        EXPECT_TRUE(active("/Canvas/GarajMenu"));
        EXPECT_FALSE(active(kPanels[v]));
    }
}

TEST_F(FreeRideTest, PickingTheLoaderReloadsWithItAndHomeDrawsAgain) {
    Random::seed(3);
    open("FreeRide");
    const int first = driven();
    driveTo(first, kInGarage);
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/GarajMenu/Box/Arac3Button"));
    EXPECT_EQ(Settings::getInt("AracSecimi"), 3);
    // The reload comes about 3 s after the click: not yet at 2.95 s, then within the next 0.2 s.
    // The scene has the same name before and after, so the wait text and the machine driven tell
    // the two apart.
    seconds(2.95);
    EXPECT_EQ(sceneName(), "FreeRide");
    EXPECT_TRUE(active("/Canvas/WaitText"));
    ASSERT_GT(secondsUntilScene("FreeRide", 0.2), 0);
    EXPECT_EQ(driven(), 3);
    checkSpots(3);
    EXPECT_EQ(Settings::getInt("AracSecimi", -1), 0);

    // The garage's home button goes at once; from there free ride draws 1 or 2 again.
    driveTo(3, kInGarage);
    // Must exist before the click, so that the line logged on leaving is captured.
    LogCapture log;
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/GarajMenu/Box/HomeButton"));
    frames(1);
    EXPECT_EQ(sceneName(), "Giris");
    EXPECT_TRUE(log.contains("Free Ride'dan Çık"));
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Menu/FreeRideButton"));
    ASSERT_GT(secondsUntilScene("FreeRide", 3.1), 0);
    const int again = driven();
    EXPECT_TRUE(again == 1 || again == 2) << again;
}

// Built in code: the shipped screens seed "Coins" on a fresh store before anything reads it.
TEST_F(FreeRideTest, TheHomeScreenShowsTheStoredCoinsAndZeroWhenAbsent) {
    // A stored value of -1 means the key is left out, which must show as 0 just like a real 0.
    for (auto [stored, shown] : {std::pair<int, const char*>{-1, "0"}, {0, "0"}, {57, "57"}}) {
        SCOPED_TRACE(shown);
        Settings::deleteAll();
        if (stored >= 0) {
            Settings::setInt("Coins", stored);
        }
        SceneManager::reset();
        SceneObject& label = SceneManager::active().createObject("Amount");
        UIText* amount = label.addComponent<UIText>();
        // A text the component would not show, so that "0" can only pass if it was written.
        amount->text = "?";
        SceneObject& home = SceneManager::active().createObject("FreeRideSistemi");
        home.addComponent<FreeRideSistemi>()->CoinMiktari = amount;
        frames(1);
        EXPECT_EQ(amount->text, shown);
    }
}

} // namespace
} // namespace jobsite::game::test

// Every engine button a player meets shows whether its engine runs: with the sound off the
// colour is the only way to tell that a press started it.
#include "engine/ui/UIImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/shell/ShellFixture.h"

namespace jobsite::game::test {
namespace {

class EngineButtonsTest : public ShellFixture {
protected:
    Color colorOf(const std::string& path) {
        const UIImage* image = component<UIImage>(path);
        return image ? image->color : Color{};
    }
    void click(const std::string& path) {
        ASSERT_TRUE(UiSystem::clickAt(path)) << path;
        frames(40); // past the start clip
    }
};

bool looksRunning(Color c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}

TEST_F(EngineButtonsTest, AnEngineButtonTurnsGreenWhileItsEngineRunsAndBackWhenStopped) {
    struct Row {
        const char* label;
        const char* scene;
        const char* storeKey;
        int value;
        const char* button;
    };
    const Row rows[] = {
        {"truck level", "Levels", "LevelAc", 1, "/Level1/Controls/Engine"},
        {"trailer level", "Levels", "LevelAc", 3, "/Level3/Controls/Engine"},
        {"elevator level", "Levels", "LevelAc", 14, "/Level14/Controls/Engine"},
        {"loader level", "Levels", "LevelAc", 4, "/Level4/Controls/Engine"},
        {"free ride truck", "FreeRide", "AracSecimi", 1, "/TrailerControls/TruckEngine"},
        {"free ride loader", "FreeRide", "AracSecimi", 3, "/LoaderPanel/Engine"},
        {"yard loader", "Yard", "unused", 0, "/LoaderPanel/Engine"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        Settings::setInt(r.storeKey, r.value);
        open(r.scene);
        frames(40); // a level manager switches its controls on after its start
        const Color stopped = colorOf(r.button);
        EXPECT_FALSE(looksRunning(stopped));
        click(r.button);
        EXPECT_TRUE(looksRunning(colorOf(r.button)));
        click(r.button);
        EXPECT_EQ(colorOf(r.button), stopped);
    }
}

} // namespace
} // namespace jobsite::game::test

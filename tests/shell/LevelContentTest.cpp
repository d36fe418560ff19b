// Every shipped level can be won: opened as the grid opens it, each cargo load carried into a
// zone of its own by the automation script's move, the level completes, shows its finish
// panel and unlocks the next one.
#include "engine/physics/RigidBody.h"
#include "engine/runtime/ScriptRunner.h"
#include "game/shell/ContainerLoad.h"
#include "game/shell/LevelKeys.h"
#include "game/shell/LevelManager.h"
#include "game/shell/kargosistem.h"
#include "tests/shell/ShellFixture.h"

#include <cstdio>

namespace jobsite::game::test {
namespace {

class LevelContentTest : public ShellFixture, public ::testing::WithParamInterface<int> {
protected:
    std::string group() const { return "/Level" + std::to_string(GetParam()); }
    std::string part(const std::string& name, int i) const {
        return group() + "/" + name + std::to_string(i);
    }
    int script(const std::string& text) {
        ScriptHost host;
        host.runFrames = [this](int n) { frames(n); };
        host.print = [](const std::string&) {};
        return ScriptRunner(std::move(host)).run(text, "level.script");
    }
};

TEST_P(LevelContentTest, EachLoadIntoAZoneCompletesTheLevel) {
    const int n = GetParam();
    Settings::setInt("LevelAc", n);
    open("Levels");
    LogCapture log;
    seconds(1.5); // the crane levels' hand-over, and everything settled where it stands

    int zones = 0;
    while (findByPath(part("Zone", zones + 1))) {
        ++zones;
    }
    ASSERT_GE(zones, 1);
    ASSERT_LE(zones, 3);
    EXPECT_FALSE(log.contains("Kargo Bırakıldı")) << "a load started in a zone";
    EXPECT_FALSE(active(group() + "/UI/FinishPanel"));
    const bool crane = LevelManager::Instance &&
                       LevelManager::Instance->levelType == LevelManager::LevelType::Crane;
    // A crane load counts once it has come to rest in its zone, not as it drops through.
    const char* settle = crane ? "seconds 2" : "frames 5";
    std::string moves;
    bool boxesCounted = false; // a skip's boxes count as they land in it, crane level or not
    for (int i = 1; i <= zones; ++i) {
        SceneObject* zone = at(part("Zone", i));
        SceneObject* cargo = at(part("Cargo", i));
        ASSERT_TRUE(zone && cargo) << i;
        EXPECT_EQ(zone->getComponent<kargosistem>()->kargosayisi, zones);
        // Nothing fell through the ground or off its deck while the level settled.
        EXPECT_GT(cargo->transform().position().y, zone->transform().position().y - 8) << i;
        const Vec3 p = zone->transform().position() + Vec3(0, 1.2f, 0);
        char line[160];
        std::snprintf(line, sizeof line, "move %s %.3f %.3f %.3f\n", part("Cargo", i).c_str(),
                      double(p.x), double(p.y), double(p.z));
        moves += line;
        // A skip is delivered with its boxes in it: they go in side by side after it.
        if (const auto* load = cargo->getComponent<ContainerLoad>()) {
            boxesCounted = true;
            float side = -0.7f;
            for (const Ref<SceneObject>& box : load->loads) {
                ASSERT_TRUE(box) << i;
                std::snprintf(line, sizeof line, "move %s/%s %.3f %.3f %.3f\n", group().c_str(),
                              box->name().c_str(), double(p.x + side), double(p.y + 0.6f),
                              double(p.z));
                moves += line;
                side += 1.4f;
            }
        }
        moves += std::string(settle) + "\n";
    }
    ASSERT_EQ(findByPath(part("Cargo", zones + 1)), nullptr) << "a load without a zone";
    if (crane) {
        EXPECT_EQ(LevelManager::Instance->levelManagement.craneObjectCount, zones);
    }

    ASSERT_EQ(script(moves), 0);
    frames(5);
    EXPECT_EQ(log.count("Level Tamamlandı"), 1);
    EXPECT_TRUE(active(group() + "/UI/FinishPanel"));
    EXPECT_EQ(log.count("Kargo Bırakıldı" + std::to_string(zones)), crane && !boxesCounted ? 0 : 1);
    if (n < kLevelCount) {
        EXPECT_EQ(Settings::getInt("Level" + std::to_string(n + 1) + "durumu"), 1);
    } else {
        EXPECT_FALSE(Settings::hasKey("Level61durumu"));
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelContentTest, ::testing::Range(1, kLevelCount + 1));

} // namespace
} // namespace jobsite::game::test

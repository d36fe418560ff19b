// `jobsite --check-content` on a copy of the shipped content with values that load but cannot
// work, and with content built to run away (nested ten thousand deep, includes that double
// thirty times, links round in a loop): each is named, nothing crashes or runs on for minutes.
#include "tests/store/ScratchDirectory.h"
#include "tests/support/RunJobsite.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace jobsite::game::test {
namespace {

// Tests of the content checker, each run against its own copy of the content folder. The fixture
// makes the copy, a test then writes broken files into it or over it, and check() runs the program
// on the result. The printed lines are joined into one string and searched for expected messages,
// so their order and any extra output do not matter. Files must be in place before check() is
// called, since the run reads them from disk.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // run starts. The parent folder must already exist, because ofstream does not create it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string joined(const RunResult& run) {
    std::string all;
    for (const std::string& l : run.lines) {
        all += l + "\n";
    }
    return all;
}

class ContentLimitsRunTest : public testing::Test {
protected:
    void SetUp() override { fs::copy(JOBSITE_CONTENT_DIR, content, fs::copy_options::recursive); }
    RunResult check() { return runJobsite({"--check-content", "--content", content}, true); }

    ScratchDirectory scratch;
    // Initialised from scratch, so it must stay declared after it. SetUp then creates the folder
    // by copying into this path.
    std::string content = scratch.file("content");
};

TEST_F(ContentLimitsRunTest, ValuesThatLoadButCannotWorkAreEachNamed) {
    // Both arguments are pasted in as raw JSON with no escaping. That lets TwoBodies pass two
    // comma-separated components in one string.
    auto object = [](const std::string& name, const std::string& components) {
        return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
    };
    write(content + "/materials/bad_missing.json", R"({"texture": "textures/none.png"})");
    write(content + "/materials/bad_escape.json", R"({"texture": "../secret.png"})");
    // One fault per object, all in one scene, so the checker has to carry on past the first fault
    // for the rest to be found. The object's name appears in its expected message.
    write(content + "/scenes/Bad.json",
          "{\"objects\": [" + object("Massless", R"({"type": "RigidBody", "mass": 0})") + ", " +
              object("Negative", R"({"type": "RigidBody", "mass": -3})") + ", " +
              object("TwoBodies", R"({"type": "RigidBody"}, {"type": "RigidBody"})") + ", " +
              object("FlatBox", R"({"type": "BoxCollider", "size": [1, 0, 1]})") + ", " +
              object("NoBall", R"({"type": "SphereCollider", "radius": -1})") + ", " +
              object("Missing", R"({"type": "MeshRenderer", "mesh": "cube",
                                    "materials": ["materials/bad_missing.json"]})") +
              ", " + object("Escape", R"({"type": "MeshRenderer", "mesh": "cube",
                                   "materials": ["materials/bad_escape.json"]})") +
              ", " + object("Zone", R"({"type": "kargosistem", "kargosayisi": -1})") + "]}");
    std::string config = readAll(content + "/resources/game_configuration.json");
    auto at = config.find("\"initialCoins\": 100");
    // Stops here if the shipped text differs in spacing or value, since replace() throws when
    // given npos.
    ASSERT_NE(at, std::string::npos);
    // 19 is the length of the text searched for: 14 for the quoted key, 2 for the colon and space,
    // 3 for 100.
    config.replace(at, 19, "\"initialCoins\": -5");
    write(content + "/resources/game_configuration.json", config);

    RunResult run = check();
    const std::string all = joined(run);
    EXPECT_EQ(run.exitCode, 1) << all;
    for (const char* expected : {
             "scenes/Bad.json: /Massless: RigidBody.mass: must be above 0, got 0",
             "scenes/Bad.json: /Negative: RigidBody.mass: must be above 0, got -3",
             "scenes/Bad.json: /TwoBodies: RigidBody: a second one on this object",
             "scenes/Bad.json: /FlatBox: BoxCollider.size: every side must be above 0",
             "scenes/Bad.json: /NoBall: SphereCollider.radius: must be above 0, got -1",
             "scenes/Bad.json: /Missing: MeshRenderer.materials[0].texture: no file "
             "textures/none.png",
             "scenes/Bad.json: /Escape: MeshRenderer.materials[0].texture: '../secret.png': a "
             "content path must stay inside the content folder",
             "scenes/Bad.json: /Zone: kargosistem.kargosayisi: a delivery count cannot be "
             "negative, got -1",
             "game_configuration: initialCoins: a new player cannot start with fewer than 0 "
             "coins, got -5",
         }) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in:\n" << all;
    }

    // A new player is never given a debt.
    std::string script = scratch.file("coins.txt");
    // The configuration still says -5 here, and the data folder is a new path in the scratch
    // directory, so the printed balance comes from a first start.
    write(script, "frames 2\nstore get Coins\n");
    RunResult start = runJobsite({"--headless", "--content", content, "--data-dir",
                                  scratch.file("data"), "--script", script});
    EXPECT_NE(joined(start).find("store: Coins=0"), std::string::npos) << joined(start);
}

TEST_F(ContentLimitsRunTest, RunawayContentIsAnErrorNotACrash) {
    std::string deep = R"({"name": "leaf"})";
    // Wraps from the inside out: n0 holds the leaf and n9999 ends up outermost, which puts the
    // leaf far below the 100-level limit.
    for (int i = 0; i < 10000; ++i) {
        deep = R"({"name": "n)" + std::to_string(i) + R"(", "children": [)" + deep + "]}";
    }
    write(content + "/scenes/Deep.json", "{\"objects\": [" + deep + "]}");
    // Each level includes the next twice: two to the seventeenth objects from one file.
    for (int i = 0; i < 17; ++i) {
        const std::string next = "levels/double" + std::to_string(i + 1) + ".json";
        write(content + "/levels/double" + std::to_string(i) + ".json",
              R"({"objects": [{"include": ")" + next + R"("}, {"include": ")" + next + "\"}]}");
    }
    write(content + "/levels/double17.json", R"({"objects": [{"name": "x"}]})");
    // Expanding double0 in full would give 131072 objects, well past the 50000 limit, though every
    // file is tiny.
    write(content + "/scenes/Double.json", R"({"objects": [{"include": "levels/double0.json"}]})");
    // The link's target is its own name, so opening it can never reach a real file.
    fs::create_symlink("loop.json", content + "/scenes/loop.json");
    fs::create_directory(content + "/prefabs/round");
    // The target is relative to the link's own folder, so "again" leads back to prefabs, and a
    // walk that follows links would go round for ever.
    fs::create_directory_symlink("..", content + "/prefabs/round/again");

    RunResult run = check();
    const std::string all = joined(run);
    EXPECT_EQ(run.exitCode, 1) << all;
    EXPECT_EQ(run.signal, 0);
    for (const char* expected : {
             ": nested deeper than 100 levels",
             "more than 50000 objects, includes and prefab copies from one file",
             "scenes/loop.json: cannot be read",
         }) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in:\n" << all;
    }
    // Standard library filesystem exceptions carry this text, so finding it would mean a raw
    // exception message reached the output.
    EXPECT_EQ(all.find("filesystem error"), std::string::npos) << all;
}

TEST_F(ContentLimitsRunTest, ABuildWithoutScenesIsNamed) {
    // The second text is well-formed JSON with an empty list, so parsing alone is not enough to
    // pass a build.
    for (const char* build : {"", R"({"scenes": []})"}) {
        SCOPED_TRACE(build);
        write(content + "/build.json", build);
        RunResult run = check();
        EXPECT_EQ(run.exitCode, 1) << joined(run);
        // Only the file name prefix is checked, so the wording may differ between the two cases.
        EXPECT_NE(joined(run).find("build.json: "), std::string::npos) << joined(run);
    }
}

} // namespace
} // namespace jobsite::game::test

// The game itself on a copy of the shipped content with numbers no double holds and a NUL in a
// scene name: the check names each and exits 1, a normal start logs them and plays on.
#include "tests/store/ScratchDirectory.h"
#include "tests/support/RunJobsite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace jobsite::game::test {
namespace {

// A file that cannot be opened reads as empty, so a missing log shows up as a text not found.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes the first match only. The assertion makes the test fail when the shipped content no
// longer holds the text, but it returns from this helper, not from the calling test.
void replace(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = readAll(path);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    text.replace(at, from.size(), to);
    // The temporary stream is closed at the end of the statement, so the game started next reads
    // the complete file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool anyIs(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST(BrokenContentRun, IsNamedByTheCheckAndLoggedByAStart) {
    ScratchDirectory scratch;
    std::string content = scratch.file("content");
    std::filesystem::copy(JOBSITE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    replace(content + "/materials/asphalt.json", "[0.30, 0.30, 0.31, 1]", "[1e999, 0, 0, 1]");
    replace(content + "/build.json", "\"FreeRide\"", "\"Free\\u0000Ride\"");

    RunResult check = runJobsite({"--check-content", "--content", content});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(anyIs(check.lines, "build.json: scene name 'Free\\x00Ride' is empty or holds '/', "
                                   "'..' or a control character"));
    EXPECT_TRUE(anyIs(check.lines, "scenes/Showroom.json: /Road: MeshRenderer.materials[0]: "
                                   "materials/asphalt.json: invalid JSON: number overflow "
                                   "parsing '1e999'"));
    // One error for each of the two edits.
    EXPECT_TRUE(anyIs(check.lines, "content: 2 error(s)"));

    std::string data = scratch.file("data");
    RunResult start = runJobsite({"--headless", "--scene", "Showroom", "--frames", "5", "--content",
                                  content, "--data-dir", data});
    EXPECT_EQ(start.exitCode, 0);
    EXPECT_NE(readAll(data + "/jobsite.log").find("materials/asphalt.json: invalid JSON"),
              std::string::npos);

    // The earlier edits are still in the copy. This one makes build.json as a whole unreadable,
    // and with no --scene argument the game depends on that file for its first scene, so it exits
    // with 1 where the start above went on.
    replace(content + "/build.json", "\"Boot\"", "1e999");
    RunResult none =
        runJobsite({"--headless", "--frames", "5", "--content", content, "--data-dir", data});
    EXPECT_EQ(none.exitCode, 1);
    std::string log = readAll(data + "/jobsite.log");
    EXPECT_NE(log.find("build.json: invalid JSON: number overflow parsing '1e999'"),
              std::string::npos);
    EXPECT_NE(log.find("no scene to start: build.json lists none that can be read"),
              std::string::npos);
}

} // namespace
} // namespace jobsite::game::test

/*
 * Plays the game binary headless with a script, records the run, feeds the recording to a second
 * run and compares the object dumps both print. The fixture gives a test its own temporary
 * directory with two data folders: the recorded run uses a, the replay uses b, so nothing can pass
 * between them except the recording file. The other test hands broken recordings to --replay and
 * looks for the stated reason in the log. The child processes run one after another, and a file is
 * read only once the process that writes it has ended.
 */
#include "engine/runtime/InputRecorder.h"
#include "tests/support/RunJobsite.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace jobsite::game::test {
namespace {

namespace fs = std::filesystem;

class RecordReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() /
              ("jobsite-record-" + std::to_string(getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before TearDown may have left a directory under a reused process id; a
        // stale store in it would change the starting state.
        fs::remove_all(dir);
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a child process is given its path.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    static std::string read(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, so a missing log or recording
        // shows up as a failed expectation and not as an exception.
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<std::string> dumps(const RunResult& r) {
        std::vector<std::string> out;
        for (const std::string& l : r.lines) {
            // Searching backwards from position 0 can only match at the start of the line, so this
            // is a prefix test.
            if (l.rfind("dump: ", 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }

    fs::path dir;
};

// A run driven by keys, the pointer and the UI, recorded, then replayed on a fresh data
// directory: the truck, the cargo and the camera end where they ended, to the last bit.
TEST_F(RecordReplayTest, ARecordedRunReplaysToTheSameEndStateBitForBit) {
    // Used twice: it closes the driving script here and is appended to the recording later, so
    // both runs dump the same objects in the same order.
    const std::string ends = "dump /Level1/Truck\ndump /Level1/Cargo1\ndump /Level1/MainCamera\n";
    const fs::path script = write("drive.txt", "store set bind.beepSound 110\n"
                                               "scene Levels\n"
                                               "frames 20\n"
                                               "click /Level1/Controls/Engine\n"
                                               "frames 60\n"
                                               "key down W\n"
                                               "mouse move 400 300 12.5 -3.25\n"
                                               "frames 50\n"
                                               "key down A\n"
                                               "axis Mouse X 0.3\n"
                                               "frames 30\n"
                                               "key up A\n"
                                               "mouse wheel 2 0\n"
                                               "key tap N\n"
                                               "frames 40\n"
                                               "key up all\n"
                                               "key down Space\n"
                                               "frames 20\n" +
                                                   ends);
    const fs::path recording = dir / "run.rec";
    // A player's data folder has been played in before: its store holds the level to play and
    // a level's keys, one of them with a space in its name; the recording starts from them.
    ASSERT_EQ(
        runJobsite({"--headless", "--data-dir", (dir / "a").string(), "--script",
                    write("before.txt", "store set LevelAc 1\nscene Levels\nframes 2\n").string()})
            .exitCode,
        0);
    RunResult played = runJobsite({"--headless", "--data-dir", (dir / "a").string(), "--seed", "11",
                                   "--script", script.string(), "--record", recording.string()});
    ASSERT_EQ(played.exitCode, 0);
    const auto expected = dumps(played);
    // Without this count, two runs that printed no dumps would compare as equal.
    ASSERT_EQ(expected.size(), 3u);

    const std::string text = read(recording);
    EXPECT_EQ(text.rfind(InputRecorder::kHeader, 0), 0u) << text;
    EXPECT_EQ(text.find("dump"), std::string::npos) << "queries are no input";
    EXPECT_NE(text.find("\nstore set New System "), std::string::npos) << text;
    // Dumps are not recorded, so they are appended by hand. At the very end they run after the
    // last recorded input, the same point at which the first run dumped.
    std::ofstream(recording, std::ios::app) << ends;

    // No --seed is passed here, unlike the recorded run's 11: what the replay needs to match has
    // to come from the recording.
    RunResult replayed = runJobsite(
        {"--headless", "--data-dir", (dir / "b").string(), "--replay", recording.string()});
    ASSERT_EQ(replayed.exitCode, 0);
    for (const std::string& line : replayed.lines) {
        EXPECT_EQ(line.find("script error"), std::string::npos) << line;
    }
    EXPECT_EQ(dumps(replayed), expected);
    // The replay ran on a copy: its data directory got none of the recorded settings.
    RunResult store = runJobsite({"--headless", "--data-dir", (dir / "b").string(), "--script",
                                  write("get.txt", "store get bind.beepSound\n").string()});
    // The recorded script set this key to 110, so finding it in b would mean that the replay wrote
    // to the real store.
    EXPECT_NE(std::find(store.lines.begin(), store.lines.end(), "store: bind.beepSound absent"),
              store.lines.end());
}

TEST_F(RecordReplayTest, AFileThatIsNoRecordingIsLoggedAndTheGameStartsAsUsual) {
    const std::string header = std::string(InputRecorder::kHeader) + "\n";
    const struct {
        const char* label;
        std::string text;
        const char* reason;
    } cases[] = {
        {"plain text", "hello\n", "line 1 is not"},
        {"a script, not a recording", "frames 3\n", "line 1 is not"},
        {"no begin line", header + "seed 1\n", "no \"# begin\" line"},
        {"foreign prelude", header + "frames 3\n# begin\n", "line 2 belongs to no recording"},
        {"broken body", header + "# begin\nframes many\n", "after the prelude, line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path file = write("bad.rec", c.text);
        RunResult r = runJobsite({"--headless", "--data-dir", (dir / "a").string(), "--replay",
                                  file.string(), "--frames", "2"});
        // A refused recording is not fatal: the game still runs its two frames and exits with 0.
        EXPECT_EQ(r.exitCode, 0);
        std::string log = read(dir / "a" / "jobsite.log");
        EXPECT_NE(log.find("is not a recording"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
}

} // namespace
} // namespace jobsite::game::test

/*
 * Feeds argument lists straight to the command line parser and checks the error text and options
 * that come back. An empty error means the list was accepted, so good input is tested for an empty
 * string and bad input for a non-empty one. The help text is checked separately, by searching it
 * for fixed phrases.
 */
#include "engine/runtime/CommandLine.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    auto r = parseCommandLine({"--headless",
                               "--script",
                               "a b.txt",
                               "--seed",
                               "42",
                               "--dt",
                               "0.02",
                               "--data-dir",
                               "/tmp/x",
                               "--content",
                               "c",
                               "--scene",
                               "Level Selects",
                               "--quality",
                               "1",
                               "--bench-frames",
                               "300",
                               "--size",
                               "960x540",
                               "--dynamic-resolution",
                               "off"});
    // Stops here on a parse error, since the option values below would then only add noise.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a b.txt");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.scene, "Level Selects");
    EXPECT_EQ(o.quality, 1);
    EXPECT_EQ(o.benchFrames, 300);
    EXPECT_EQ(o.width, 960);
    EXPECT_EQ(o.height, 540);
    // An empty optional does not equal false, so this passes only if "off" was really stored.
    EXPECT_EQ(o.dynamicResolution, false);
    // Without the option the value stays empty, which keeps "not given" distinct from "off".
    EXPECT_EQ(parseCommandLine({}).options.dynamicResolution, std::nullopt);
}

TEST(CommandLine, RejectsWhatItCannotRead) {
    // Besides missing and malformed values, these rows cover numbers that parse but cannot be
    // used. NaN fails every ordered comparison, so a plain "dt <= 0" test would let it through;
    // 1e999 overflows a double; 4294967296 is 2^32 and would become 0 if cut to 32 bits.
    const std::vector<std::vector<std::string>> bad{{"--fly"},
                                                    {"--seed"},
                                                    {"--seed", "-1x"},
                                                    {"--dt", "0"},
                                                    {"--dt", "abc"},
                                                    {"--frames", "-3"},
                                                    {"--size", "12"},
                                                    {"--quality", "high"},
                                                    {"--dt", "nan"},
                                                    {"--dt", "-inf"},
                                                    {"--dt", "1e999"},
                                                    {"--frames", "4294967296"},
                                                    {"--dynamic-resolution", "1"}};
    for (const auto& args : bad) {
        // front() needs a non-empty list, so each row must hold at least one argument.
        SCOPED_TRACE(args.front());
        EXPECT_NE(parseCommandLine(args).error, "");
    }
}

TEST(CommandLine, HelpListsEveryScriptCommand) {
    std::string help = helpText();
    // Matched as exact substrings, placeholders included: renaming "frames N" in the help fails
    // here.
    for (const char* word :
         {"frames N", "seconds S", "key down|up|tap", "axis NAME", "click",
          "call PATH#Type.handler", "store get", "dump PATH", "find Type", "move PATH",
          "scene [NAME]", "ads POLICY", "screenshot FILE", "--check-content", "--bench-frames"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

} // namespace
} // namespace jobsite

// The manual page is written from the help and the shipped key table: every option and key
// line shows up, and text that roff would read as requests or escapes is escaped.
#include "engine/runtime/ManPage.h"

#include "engine/content/Assets.h"
#include "engine/runtime/CommandLine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/controls/KeyHelpOverlay.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace jobsite {
namespace {

// Puts a backslash before each dash, as the page prints option names: --dt becomes \-\-dt.
std::string roffDashes(std::string s) {
    std::string out;
    for (char c : s) {
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return out;
}

TEST(ManPageTest, ListsEveryOptionAndTheShippedKeys) {
    game::registerGameTypes();
    Assets::setContentRoot(JOBSITE_CONTENT_DIR);
    std::string keys = game::KeyHelpOverlay::shippedKeyHelp();
    SceneManager::reset();
    std::string page =
        manPage(helpText(), keys, {"9.8.7", "2027-01-04", "/usr/share/games/jobsite", "/usr/doc"});

    EXPECT_EQ(page.rfind(".\\\"", 0), 0u) << "starts with a comment";
    EXPECT_NE(page.find(".TH JOBSITE 6 \"2027-01-04\" \"Jobsite 9.8.7\""), std::string::npos);
    // man's formatter ends an item at an empty line, so none may stand in the page.
    EXPECT_EQ(page.find("\n\n"), std::string::npos);
    std::istringstream help(helpText());
    int options = 0;
    for (std::string line; std::getline(help, line);) {
        if (line.rfind("  --", 0) == 0) {
            std::string option = line.substr(2, line.find(' ', 2) - 2);
            EXPECT_NE(page.find(".B " + roffDashes(option)), std::string::npos) << option;
            ++options;
        }
    }
    EXPECT_GT(options, 10);
    for (const char* shown :
         {".SH SCRIPT COMMANDS", ".SS Driving", ".SS Crane", "hand brake", ".B Space",
          "crane power", ".SH FILES", ".I /usr/share/games/jobsite\n", ".SH SEE ALSO\n"}) {
        EXPECT_NE(page.find(shown), std::string::npos) << shown;
    }
}

TEST(ManPageTest, EscapesWhatRoffWouldRead) {
    std::string help = "Options:\n  --x PATH   a\\b or 'c'\n.dot starts a line\n";
    std::string page = manPage(help, "", {"1", "2027-01-04", "/c", "/d"});
    EXPECT_NE(page.find(".B \\-\\-x PATH\na\\eb or 'c'\n"), std::string::npos) << page;
    EXPECT_NE(page.find("\n\\&.dot starts a line\n"), std::string::npos) << page;
}

} // namespace
} // namespace jobsite

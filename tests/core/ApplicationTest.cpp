/*
 * Checks which addresses openURL accepts and how the quality level is clamped, both through static
 * state of Application that carries over from call to call.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

TEST(Application, OpensOnlyWebAddresses) {
    Application::setLaunchBrowser(false);
    EXPECT_TRUE(Application::openURL("https://example.org/jobsite"));
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/jobsite");
    // Anything else could make xdg-open run a local file or program.
    EXPECT_FALSE(Application::openURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::openURL("--help"));
    // The refused calls must leave the last accepted address in place.
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/jobsite");
}

TEST(Application, QualityLevelIsClampedToTheTable) {
    int count = static_cast<int>(Application::qualityPresets().size());
    // The bounds below come from the table's real size, so with 4 presets 99 becomes 3.
    ASSERT_GE(count, 4);
    Application::setQualityLevel(99);
    EXPECT_EQ(Application::qualityLevel(), count - 1);
    Application::setQualityLevel(-3);
    EXPECT_EQ(Application::qualityLevel(), 0);
}

} // namespace
} // namespace jobsite

// One game per data folder: a second start on a folder in use says so and leaves it alone.
#include "engine/runtime/InstanceLock.h"

#include "tests/store/ScratchDirectory.h"
#include "tests/support/RunJobsite.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace jobsite::game::test {
namespace {

TEST(InstanceLockTest, TheFolderIsHeldUntilTheHolderLetsGo) {
    ScratchDirectory data;
    std::string holder, trouble;
    auto first = InstanceLock::acquire(data.path(), holder, trouble);
    ASSERT_NE(first, nullptr);
    // A second acquire is refused even within the process that already holds the folder.
    EXPECT_EQ(InstanceLock::acquire(data.path(), holder, trouble), nullptr);
    // The refused call fills in the holder's process id, which here is the test's own.
    EXPECT_EQ(holder, std::to_string(getpid()));

    ScratchDirectory other;
    EXPECT_NE(InstanceLock::acquire(other.path(), holder, trouble), nullptr)
        << "another folder is free";

    // Dropping the returned pointer is what frees the folder, so the same path can be acquired
    // again.
    first.reset();
    EXPECT_NE(InstanceLock::acquire(data.path(), holder, trouble), nullptr);
}

TEST(InstanceLockTest, ASecondGameOnTheSameFolderSaysSoAndExits) {
    ScratchDirectory data;
    std::string holder, trouble;
    // The test process plays the first game, so the message below must name its own process id.
    auto running = InstanceLock::acquire(data.path(), holder, trouble);
    ASSERT_NE(running, nullptr);

    RunResult second = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                   data.path(), "--frames", "1"},
                                  true);
    EXPECT_EQ(second.exitCode, 1);
    // front() on an empty vector is undefined, hence the assert before it.
    ASSERT_FALSE(second.lines.empty());
    EXPECT_EQ(second.lines.front(), "jobsite: Jobsite is already running on " + data.path() +
                                        " (process " + std::to_string(getpid()) +
                                        "); close it first, or give this one another --data-dir");
    // The refusal has to come before the store is opened, or the database file would exist by now.
    EXPECT_FALSE(std::filesystem::exists(data.file("settings.db"))) << "it touched the store";

    // The same arguments succeed once the lock is gone, which shows that the lock alone caused the
    // refusal.
    running.reset();
    RunResult after = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                  data.path(), "--frames", "1"});
    EXPECT_EQ(after.exitCode, 0);
}

} // namespace
} // namespace jobsite::game::test

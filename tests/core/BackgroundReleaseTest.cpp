#include "engine/core/BackgroundRelease.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace jobsite {
namespace {

// Each release runs once, in the order handed over, off the caller's thread; waiting returns
// only when all have run.
TEST(BackgroundRelease, RunsEveryReleaseInOrderOffTheCallersThread) {
    std::vector<int> order;
    std::atomic<int> onCaller{0};
    const std::thread::id caller = std::this_thread::get_id();
    for (int i = 0; i < 5; ++i) {
        auto held = std::make_shared<std::vector<int>>(1000, i);
        releaseInBackground([held = std::move(held), &order, &onCaller, caller, i]() mutable {
            onCaller += std::this_thread::get_id() == caller ? 1 : 0;
            held.reset();
            order.push_back(i); // no two run at once, so no lock
        });
    }
    waitForBackgroundReleases();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(onCaller.load(), 0);
}

} // namespace
} // namespace jobsite

/*
 * Holds one worker thread in a function-local static; both functions join the previous release
 * under its mutex, so callers on several threads take turns.
 */
#include "engine/core/BackgroundRelease.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace jobsite {
namespace {

struct Worker {
    std::mutex mutex;
    std::thread thread;

    void join() {
        if (thread.joinable()) {
            thread.join();
        }
    }
    ~Worker() { join(); }
};

Worker& worker() {
    static Worker w;
    return w;
}

} // namespace

void releaseInBackground(std::function<void()> release) {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    // Assigning to a std::thread that is still joinable ends the process, so the previous one is
    // joined first.
    w.join();
    try {
        w.thread = std::thread(std::move(release));
    } catch (const std::system_error&) {
        release();
    }
}

void waitForBackgroundReleases() {
    Worker& w = worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.join();
}

} // namespace jobsite

#pragma once
// Frees large, self-contained structures (a scene file's expanded tree) on a worker thread, so
// nobody waits for tens of thousands of small frees. One at a time: a release waits for the one
// before it, and the last is waited for at exit. What is handed over must touch nothing shared
// as it is destroyed.
#include <functional>

namespace jobsite {

// Runs `release` on the worker (on this thread when no thread can be started).
void releaseInBackground(std::function<void()> release);
// Returns once every release handed over so far has run.
void waitForBackgroundReleases();

} // namespace jobsite

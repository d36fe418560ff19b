#pragma once
// Where a script's `screenshot FILE` may write. A recording given to --replay comes from
// anywhere, so it (and any script played with --replay) writes only plain file names into
// <data>/replays/; a developer's --script keeps its paths. Neither ever writes over the game's
// own files in the data folder (the store and its companions, the lock, the log, crash reports)
// nor into a FIFO or a device.
#include <string>

namespace jobsite {

struct ScreenshotTarget {
    std::string path;    // where to write, when allowed
    std::string refusal; // why not, else ""
};

ScreenshotTarget replayScreenshotTarget(const std::string& dataDir, const std::string& name);
ScreenshotTarget scriptScreenshotTarget(const std::string& dataDir, const std::string& requested);

} // namespace jobsite

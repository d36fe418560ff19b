#pragma once
// What the game leaves behind when it dies: on a fatal signal or an uncaught exception it writes
// <data>/crash.txt (version, scene, the last log lines, a backtrace) and says where on stderr,
// then dies as it would have. The next start renames that report to crash-<UTC time>.txt and
// says the last run crashed. The store needs nothing here: every write is already on disk.
#include <string>
#include <string_view>

namespace jobsite {

class CrashReport {
public:
    // Installs the signal and terminate handlers and starts keeping the last log lines. Once,
    // after the data folder exists and before the first scene loads.
    static void install(const std::string& dataDir);
    // The scene a report names; call when the active scene may have changed (between frames).
    static void noteScene(std::string_view name);

    // The report the last run left, moved aside to its dated name; "" when it left none.
    static std::string takeLastReport(const std::string& dataDir);

    // The hidden debug option: "signal" (a segmentation fault), "abort" or "throw" (an
    // uncaught exception). Returns false for an unknown way and does nothing.
    static bool crashOnPurpose(std::string_view how);
};

} // namespace jobsite

#include "engine/store/DataDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace jobsite {

std::string defaultDataDirectory() {
    namespace fs = std::filesystem;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / "jobsite").string();
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return (fs::path(home) / ".local" / "share" / "jobsite").string();
    }
    return (fs::path(".") / "jobsite-data").string();
}

} // namespace jobsite

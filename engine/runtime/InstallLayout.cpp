/*
 * Finds the content folder by looking beside the running binary. defaultContentDirectory passes
 * the result of executablePath to installedContentDirectory and uses the built-in path when that
 * comes back empty.
 */
#include "engine/runtime/InstallLayout.h"

#include <filesystem>
#include <system_error>

namespace jobsite {

std::string executablePath() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string installedContentDirectory(const std::string& executable) {
    namespace fs = std::filesystem;
    if (executable.empty()) {
        return {};
    }
    // The first parent_path drops the file name and the second drops its folder:
    // /opt/x/bin/jobsite leads to /opt/x/share/jobsite.
    fs::path dir = fs::path(executable).parent_path().parent_path() / "share" / "jobsite";
    std::error_code ec;
    if (!fs::is_regular_file(dir / "build.json", ec)) {
        return {};
    }
    return fs::weakly_canonical(dir, ec).string();
}

std::string defaultContentDirectory(const std::string& builtIn) {
    std::string installed = installedContentDirectory(executablePath());
    return installed.empty() ? builtIn : installed;
}

} // namespace jobsite

/*
 * Works out the content folder from the running binary's own path, with the caller's folder as the
 * fallback. An empty string from executablePath() or installedContentDirectory() means "not found"
 * and is passed along until defaultContentDirectory() replaces it. The build may define the folder
 * macros beforehand.
 */
#include "engine/runtime/InstallLayout.h"

#include <filesystem>
#include <system_error>

#ifndef JOBSITE_CONTENT_FROM_BINARY
#define JOBSITE_CONTENT_FROM_BINARY "../share/jobsite"
#endif
#ifndef JOBSITE_INSTALLED_CONTENT_DIR
#define JOBSITE_INSTALLED_CONTENT_DIR "/usr/local/share/jobsite"
#endif
#ifndef JOBSITE_INSTALLED_DOC_DIR
#define JOBSITE_INSTALLED_DOC_DIR "/usr/local/share/doc/jobsite"
#endif

namespace jobsite {

const char* contentFromBinary() {
    return JOBSITE_CONTENT_FROM_BINARY;
}

const char* configuredContentInstallDir() {
    return JOBSITE_INSTALLED_CONTENT_DIR;
}

const char* configuredDocInstallDir() {
    return JOBSITE_INSTALLED_DOC_DIR;
}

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
    // With the default macro, /opt/g/bin/jobsite gives /opt/g/share/jobsite once the ".." is
    // folded away.
    fs::path dir = (fs::path(executable).parent_path() / contentFromBinary()).lexically_normal();
    std::error_code ec;
    // Through `ec`, a folder that cannot be looked at counts as absent instead of throwing.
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

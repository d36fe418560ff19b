/*
 * Decides where a screenshot may be written and answers with either a path or a sentence saying
 * why not. A replay gets a bare file name inside its own folder, while a script may name a path of
 * its choice except the game's files and things that are not regular files. Neither function
 * writes the picture; the caller does that with the path it gets.
 */
#include "engine/runtime/ScreenshotPaths.h"

#include "engine/core/Errors.h"
#include "engine/core/PrivateFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace jobsite {
namespace {

constexpr std::array<std::string_view, 11> kGameFiles = {"settings.db",
                                                         "settings.db-wal",
                                                         "settings.db-shm",
                                                         "settings.db-journal",
                                                         "settings.db.unsaved",
                                                         "settings.db.unsaved.new",
                                                         "jobsite.lock",
                                                         "jobsite.log",
                                                         "jobsite.log.1",
                                                         "crash.txt",
                                                         "replays"};

// Beyond the exact names, rfind with position 0 is a prefix test, so "settings.db.old" and
// "crash-1.txt" count as well.
bool isGameFile(const std::string& name) {
    return std::find(kGameFiles.begin(), kGameFiles.end(), name) != kGameFiles.end() ||
           name.rfind("settings.db", 0) == 0 || name.rfind("crash-", 0) == 0;
}

// The path with every link and "..", as far as it exists, resolved.
fs::path resolved(const fs::path& p) {
    // weakly_canonical accepts a path whose last parts do not exist yet, as for a new picture. If
    // it fails, ".." is still folded away by text alone.
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

} // namespace

ScreenshotTarget replayScreenshotTarget(const std::string& dataDir, const std::string& name) {
    const std::string quoted = "'" + printableText(name) + "'";
    // The name is checked before the folder is made, so a refused one leaves nothing behind. With
    // a slash ruled out, "a.png" can only become dataDir/replays/a.png; a null character would cut
    // the name short in system calls.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return {{},
                "screenshot " + quoted + " refused: a replay writes only a plain file name, into " +
                    dataDir + "/replays/"};
    }
    const std::string folder = dataDir + "/replays";
    std::string error;
    if (!makePrivateDirectory(folder, error)) {
        return {{}, "screenshot " + quoted + " refused: " + error};
    }
    if (std::string trouble = privateFileTrouble(folder + "/" + name); !trouble.empty()) {
        return {{}, "screenshot " + quoted + " refused: " + trouble};
    }
    return {folder + "/" + name, {}};
}

ScreenshotTarget scriptScreenshotTarget(const std::string& dataDir, const std::string& requested) {
    const std::string quoted = "'" + printableText(requested) + "'";
    if (requested.empty()) {
        return {{}, "screenshot needs a file name"};
    }
    const fs::path target = resolved(requested);
    // Both sides are resolved before comparing, so "x/../settings.db" is recognised when it lands
    // in the data directory. Only that directory itself counts: the same file name elsewhere is
    // allowed, and so is "shot.png" next to the store.
    if (resolved(dataDir) == target.parent_path() && isGameFile(target.filename().string())) {
        return {{},
                "screenshot " + quoted + " refused: it names the game's own " +
                    target.filename().string() + " in " + dataDir};
    }
    struct stat st = {};
    // A failing stat, as for a file yet to be created, passes; an existing directory or device is
    // refused.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return {{}, "screenshot " + quoted + " refused: it is not a regular file"};
    }
    // The path goes back as the script wrote it; the resolved form serves only the checks.
    return {requested, {}};
}

} // namespace jobsite

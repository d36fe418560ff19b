#pragma once
// Where the game finds its content when --content does not say. An installed game keeps it
// beside the binary's prefix: <prefix>/bin/jobsite reads <prefix>/share/jobsite, wherever the
// prefix was installed or moved to. A binary in the build tree has no such folder and reads the
// source folder it was built from.
#include <string>

namespace jobsite {

// This process's executable (from /proc/self/exe); "" when it cannot be told.
std::string executablePath();
// <executable's folder>/../share/jobsite when it holds a content folder (a build.json), else "".
std::string installedContentDirectory(const std::string& executable);
// The installed content folder when there is one, else `builtIn`.
std::string defaultContentDirectory(const std::string& builtIn);

} // namespace jobsite

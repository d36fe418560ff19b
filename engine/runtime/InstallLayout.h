#pragma once
// Where the game finds its content when --content does not say. An installed game keeps it at
// a fixed place seen from the binary's folder: <prefix>/bin/jobsite reads <prefix>/share/jobsite
// (a Debian package: /usr/games/jobsite reads /usr/share/games/jobsite), wherever the prefix
// was installed or moved to. The build tree has a link to the source's content at that place
// (app/CMakeLists.txt); with neither, the binary reads the folder the build names (the source's
// content, or a package's installed folder).
#include <string>

namespace jobsite {

// This process's executable (from /proc/self/exe); "" when it cannot be told.
std::string executablePath();
// The content's folder seen from the binary's, as the build was configured ("../share/jobsite").
const char* contentFromBinary();
// Where `cmake --install` with the configured prefix puts the content and the README and NEWS
// (what the manual page tells).
const char* configuredContentInstallDir();
const char* configuredDocInstallDir();
// <executable's folder>/<contentFromBinary()> when it holds a content folder (a build.json),
// else "".
std::string installedContentDirectory(const std::string& executable);
// The installed content folder when there is one, else `builtIn`.
std::string defaultContentDirectory(const std::string& builtIn);

} // namespace jobsite

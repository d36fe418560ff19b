#pragma once
// The files the game keeps in its data folder (the store and its companions, the instance lock,
// the log, crash reports, recordings) hold a player's own progress: they are opened only as
// regular files, never through a symbolic link, never waiting on a FIFO or a device, and what
// the game creates is readable by the player alone (folders 0700, files 0600, whatever the
// umask). Every refusal says which path and why.
#include <string>

namespace jobsite {

// Why `path` cannot be one of the game's files, or "" when it can: nothing there yet, or a
// regular file that is no link.
std::string privateFileTrouble(const std::string& path);

// Opens `path` with `flags` (O_RDONLY, O_WRONLY or O_RDWR, plus O_CREAT, O_APPEND...) under the
// rules above. O_TRUNC is done only after the file is known to be regular. Returns the
// descriptor (close-on-exec, blocking again) or -1 with `error` naming the path and the cause.
int openPrivateFile(const std::string& path, int flags, std::string& error);

// Creates `path` and its missing parents as 0700 folders. False with `error` when it is not a
// folder (a link to one is refused too: the game's files would land where the link points).
bool makePrivateDirectory(const std::string& path, std::string& error);

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`, so
// that a reader sees the old file or the new one, never half of one.
bool writePrivateFileAtomically(const std::string& path, const std::string& bytes,
                                std::string& error);

// A file the player names (a recording, a script) may be reached through a link, but it is still
// only ever a regular file: a FIFO or a device is refused at once, never waited on. `own`
// applies the data folder's rules above instead.
int openRegularFile(const std::string& path, int flags, std::string& error, bool own);

// The whole of a regular file; false with `error` when it cannot be read. Links are refused
// unless followLinks.
bool readRegularFile(const std::string& path, std::string& bytes, std::string& error,
                     bool followLinks = false);

} // namespace jobsite

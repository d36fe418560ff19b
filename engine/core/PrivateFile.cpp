/*
 * Opens, reads and replaces files by path, turning away whatever is not a regular file. Reading
 * and atomic writing both go through openRegularFile, which opens first and then checks the
 * descriptor, so the file checked is the file used. Failures come back as false or -1 with the
 * reason in `error`, which success leaves untouched.
 */
#include "engine/core/PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jobsite {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::string refusal(const std::string& path, const std::string& why) {
    return path + " is " + why + ", not a regular file; it is left alone";
}

std::string failure(const std::string& path, const char* doing, int err) {
    return "cannot " + std::string(doing) + " " + path + " (" + std::strerror(err) + ")";
}

// "a/b" gives "a", "/a" gives "/", and a bare "a" gives ".".
std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string privateFileTrouble(const std::string& path) {
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0) {
        // An absent file is no trouble: an empty string means nothing stands in the way.
        return errno == ENOENT ? "" : failure(path, "look at", errno);
    }
    return S_ISREG(st.st_mode) ? "" : refusal(path, kindOf(st.st_mode));
}

// `own` refuses a link as the last part of the path and strips group and other permissions from a
// file this user owns, so 0644 becomes 0600.
int openRegularFile(const std::string& path, int flags, std::string& error, bool own) {
    // O_TRUNC is held back from open, so nothing is emptied before its kind is known. O_NONBLOCK
    // keeps the open from hanging on a FIFO with no one at the other end.
    const bool truncate = (flags & O_TRUNC) != 0;
    int fd = ::open(path.c_str(),
                    (flags & ~O_TRUNC) | (own ? O_NOFOLLOW : 0) | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Saved first, since the stat calls below may overwrite errno.
        int err = errno;
        struct stat st = {};
        // ELOOP is O_NOFOLLOW meeting a link; ENXIO a FIFO nobody reads; EISDIR a folder.
        if ((own ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st)) == 0 &&
            !S_ISREG(st.st_mode)) {
            error = refusal(path, kindOf(st.st_mode));
        } else {
            error = failure(path, "open", err);
        }
        errno = err; // for callers that try another way
        return -1;
    }
    struct stat st = {};
    // A successful open proves little: a FIFO or a folder opened for reading gets this far without
    // an error.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = refusal(path, kindOf(st.st_mode));
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // Private whatever the umask, and whatever an older version left.
    if (own && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) {
        (void)::fchmod(fd, st.st_mode & 0700);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (truncate && ::ftruncate(fd, 0) != 0) {
        error = failure(path, "empty", errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

int openPrivateFile(const std::string& path, int flags, std::string& error) {
    return openRegularFile(path, flags, error, true);
}

bool makePrivateDirectory(const std::string& path, std::string& error) {
    if (path.empty()) {
        return true;
    }
    struct stat st = {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return true;
        }
        // A link to a folder is what a player who moved the saves elsewhere would make; the
        // folder itself (not its files) may be reached through one.
        if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            return true;
        }
        error = path + " is " + kindOf(st.st_mode) + ", not a folder";
        return false;
    }
    // Parents are made first: "a/b/c" makes "a", then "a/b". Those already made stay if a later
    // one fails.
    std::string parent = parentOf(path);
    if (parent != path && parent != "/" && parent != "." && !makePrivateDirectory(parent, error)) {
        return false;
    }
    // EEXIST counts as success: another process may have made the folder since the lstat, or a
    // trailing slash, as in "a/b/", made it as its own parent.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = failure(path, "create the folder", errno);
        return false;
    }
    return true;
}

// The temporary file sits beside the target, so the rename stays on one file system and readers
// see either the old content or the new, whole. Its name is fixed, so one path must have one
// writer at a time.
bool writePrivateFileAtomically(const std::string& path, const std::string& bytes,
                                std::string& error) {
    const std::string temp = path + ".new";
    ::unlink(temp.c_str()); // a leftover of a run that died halfway; never followed
    int fd = openPrivateFile(temp, O_WRONLY | O_CREAT | O_EXCL, error);
    if (fd < 0) {
        return false;
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            error = failure(temp, "write", n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // A write may take only part of the data; the loop carries on from there.
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Synced before the rename, or a crash could leave the final name on data that never reached
    // the disk.
    if (::fsync(fd) != 0) {
        error = failure(temp, "sync", errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = failure(path, "replace", errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lasts only once the folder is synced.
    int dir = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool readRegularFile(const std::string& path, std::string& bytes, std::string& error,
                     bool followLinks) {
    // Not following links also means `own`, so such a read may tighten the file's permissions.
    int fd = openRegularFile(path, O_RDONLY, error, !followLinks);
    if (fd < 0) {
        return false;
    }
    // Cleared only after the open succeeds; a read that fails midway leaves the part read so far.
    bytes.clear();
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = failure(path, "read", errno);
            ::close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace jobsite

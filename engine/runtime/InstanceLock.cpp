#include "engine/runtime/InstanceLock.h"

#include "engine/core/PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace jobsite {

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::string& dataDir, std::string& holder,
                                                    std::string& trouble) {
    holder.clear();
    trouble.clear();
    const std::string path = dataDir + "/jobsite.lock";
    int fd = openPrivateFile(path, O_RDWR | O_CREAT, trouble);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A lock file we may not write (a read-only folder, another owner) still locks.
        std::string readTrouble;
        fd = openPrivateFile(path, O_RDONLY, readTrouble);
        if (fd >= 0) {
            trouble.clear();
        }
    }
    if (fd < 0) {
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            char buffer[32] = {};
            ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) {
                holder += buffer[i];
            }
        } else {
            trouble = "cannot lock " + path + " (" + std::strerror(errno) + ")";
        }
        ::close(fd);
        return nullptr;
    }
    // The holder's process id, for the message the next start prints; the descriptor is a
    // regular file of our own, so emptying it empties nothing else.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::make_unique<InstanceLock>(fd);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace jobsite

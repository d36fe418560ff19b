/*
 * Takes an exclusive flock without waiting and keeps the descriptor open for the object's life,
 * which is what holds the lock. An object with -1 means that no locking was possible; null means
 * that the lock is taken.
 */
#include "engine/runtime/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace jobsite {

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::string& dataDir,
                                                    std::string& holder) {
    holder.clear();
    const std::string path = dataDir + "/jobsite.lock";
    // Opened without O_TRUNC, so a refused start leaves the holder's process id in place to be
    // read.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::make_unique<InstanceLock>(-1);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (held) {
            char buffer[32] = {};
            ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            // Stops at the first non-digit: "12345\n" gives "12345", and a failed read gives "".
            for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) {
                holder += buffer[i];
            }
        }
        ::close(fd);
        return held ? nullptr : std::make_unique<InstanceLock>(-1);
    }
    // The holder's process id, for the message the next start prints.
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

#pragma once
// One game per data folder: two games writing one store and one log would each undo the
// other's progress. The lock is an advisory lock on <data>/jobsite.lock, so the system drops
// it with the process however the process ends (a crash or a kill included).
#include <memory>
#include <string>

namespace jobsite {

class InstanceLock {
public:
    // The lock, or null when another process holds it; then `holder` says which ("12345", or
    // "" when unknown). A folder where no lock file can be made is not locked (and not refused).
    static std::unique_ptr<InstanceLock> acquire(const std::string& dataDir, std::string& holder);

    explicit InstanceLock(int fd)
        : fd_(fd) {}
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace jobsite

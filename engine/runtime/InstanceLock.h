#pragma once
// One game per data folder: two games writing one store and one log would each undo the
// other's progress. The lock is an advisory lock on <data>/jobsite.lock, so the system drops
// it with the process however the process ends (a crash or a kill included). The lock file is
// never reached through a link and never anything but a regular file.
#include <memory>
#include <string>

namespace jobsite {

class InstanceLock {
public:
    // The lock, or null when it cannot be had. Then `holder` says which process holds it
    // ("12345", or "" when unknown) and `trouble` is "" when another game holds it, or else why
    // no lock could be taken at all (the file is a link, a FIFO, a folder, not ours to open...):
    // either way the game must not run on that folder.
    static std::unique_ptr<InstanceLock> acquire(const std::string& dataDir, std::string& holder,
                                                 std::string& trouble);

    explicit InstanceLock(int fd)
        : fd_(fd) {}
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace jobsite

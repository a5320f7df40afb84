// A page runs in a sandbox of its own: it cannot see whether another page
// runs the same program, and the file system it has is its own memory. There
// is nothing to lock, and the lock says so rather than pretend.

#include "platform/host/InstanceLock.h"

namespace platform {

std::string InstanceLock::currentUser() { return {}; }

std::string InstanceLock::resolve(const std::string& executable) { return executable; }

std::string InstanceLock::lockFolder() { return "/tmp/"; }

InstanceLock::Result InstanceLock::acquire(const std::string& resolvedExecutable) {
    holder_ = 0;
    path_ = lockPath(resolvedExecutable);
    return Result::Absent;
}

void InstanceLock::release() {}

}  // namespace platform

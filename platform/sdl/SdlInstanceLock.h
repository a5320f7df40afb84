#pragma once
// One running copy per user and program: an advisory lock on a file in the
// user's runtime directory, held for as long as the copy runs. The kernel
// drops the lock when the holder ends, however it ends.

#include <string>

namespace platform {

class SdlInstanceLock {
public:
    enum class Result { Acquired, Busy, Unavailable };

    SdlInstanceLock() = default;
    ~SdlInstanceLock();
    SdlInstanceLock(const SdlInstanceLock&) = delete;
    SdlInstanceLock& operator=(const SdlInstanceLock&) = delete;

    // Busy: another copy holds the lock. Unavailable: the lock file cannot be
    // opened, so nothing can be said about other copies.
    Result acquire(const std::string& programName);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // $TX_INSTANCE_LOCK, else "tx-NAME-UID.lock" in $XDG_RUNTIME_DIR or /tmp.
    static std::string lockPath(const std::string& programName);

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace platform

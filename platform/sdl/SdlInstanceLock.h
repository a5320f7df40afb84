#pragma once
// One running copy per installed program: an advisory lock on a file named
// after the program's resolved path, held for as long as the copy runs. The
// kernel drops the lock when the holder ends, however it ends. Another build
// in another folder has another lock and starts beside it.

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
    Result acquire(const std::string& resolvedExecutable);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // After Busy: the process id the holder wrote into the lock file, 0 when
    // it has not written one yet.
    long holder() const { return holder_; }

    // The name that stands for one installed program of one user: equal for
    // every copy started from the same executable, different for another
    // executable or another user. Only letters, digits, '-', '_' and '.',
    // so that any system can use it as a file or object name.
    static std::string lockKey(const std::string& resolvedExecutable, const std::string& user);
    // $TX_INSTANCE_LOCK, else lockKey + ".lock" in $XDG_RUNTIME_DIR or /tmp.
    static std::string lockPath(const std::string& resolvedExecutable);

private:
    int fd_ = -1;
    long holder_ = 0;
    std::string path_;
};

}  // namespace platform

#pragma once
// One running copy per installed program: an advisory lock on a file named
// after the program's resolved path, held for as long as the copy runs. The
// kernel drops the lock when the holder ends, however it ends. Another build
// in another folder has another lock and starts beside it. On Windows the
// lock is LockFileEx on a byte far past the holder's process id, so that the
// id stays readable. A browser page cannot see another page's copy: there
// the lock is absent, and says so.

#include <cstdint>
#include <string>

namespace platform {

class InstanceLock {
public:
    enum class Result { Acquired, Busy, Unavailable, Absent };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Busy: another copy holds the lock. Unavailable: the lock file cannot be
    // opened, so nothing can be said about other copies. Absent: this host
    // has no way to see other copies at all.
    Result acquire(const std::string& resolvedExecutable);
    void release();
    bool held() const { return file_ != kNoFile; }
    const std::string& path() const { return path_; }
    // After Busy: the process id the holder wrote into the lock file, 0 when
    // it has not written one yet.
    long holder() const { return holder_; }
    // After Unavailable: why, in the system's words.
    const std::string& problem() const { return problem_; }

    // The name that stands for one installed program of one user: equal for
    // every copy started from the same executable, different for another
    // executable or another user. Only letters, digits, '-', '_' and '.',
    // so that any system can use it as a file or object name.
    static std::string lockKey(const std::string& resolvedExecutable, const std::string& user);
    // $TX_INSTANCE_LOCK, else lockKey + ".lock" in $XDG_RUNTIME_DIR or, where
    // that folder is not set or not there, the user's temporary folder
    // ($TMPDIR or /tmp); on Windows in the user's temporary folder.
    static std::string lockPath(const std::string& resolvedExecutable);
    // The user part of the key: the user id, on Windows the user name.
    static std::string currentUser();
    // The path that names one executable however it was reached: links,
    // "." and "..", on Windows also other spellings (case, short names).
    static std::string resolve(const std::string& executable);

private:
    // The folder lock files go in, with its separator at the end.
    static std::string lockFolder();

    static constexpr std::intptr_t kNoFile = -1;
    // The open lock file as the host names it: a descriptor, a HANDLE.
    std::intptr_t file_ = kNoFile;
    long holder_ = 0;
    std::string path_;
    std::string problem_;
};

}  // namespace platform

#pragma once
// A hang-up (SIGHUP: the terminal closed, the session ended) is a request to
// close, as SIGINT and SIGTERM are through SDL. Caught only while the
// platform runs, and only when nobody ignores it (as nohup does).

namespace platform {

class Hangup {
public:
    Hangup() = default;
    ~Hangup() { restore(); }
    Hangup(const Hangup&) = delete;
    Hangup& operator=(const Hangup&) = delete;

    void install();
    // Puts back what was there before.
    void restore();
    // True once for each hang-up since the last call.
    bool take();
};

}  // namespace platform

#include "tests/support/Environment.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace testsupport {

void setEnvironment(const char* name, const char* value) {
#if defined(_WIN32)
    // The C library keeps a copy of its own; SDL and child processes read
    // the process environment. "NAME=" removes the variable from the copy.
    _putenv((std::string(name) + "=" + (value ? value : "")).c_str());
    SetEnvironmentVariableA(name, value);
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setEnvironment(name, value);
}

ScopedEnv::~ScopedEnv() { setEnvironment(name_.c_str(), old_ ? old_->c_str() : nullptr); }

}  // namespace testsupport

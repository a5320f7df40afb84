#pragma once
// Environment variables set where both the C library and SDL read them.

#include <optional>
#include <string>

namespace testsupport {

// Sets a variable, or removes it when `value` is null.
void setEnvironment(const char* name, const char* value);

// Sets (or, with null, removes) a variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport

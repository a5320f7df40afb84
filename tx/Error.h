#pragma once
// Failures the program raises itself. Everything else that escapes (say
// std::bad_alloc) belongs to the other family; the entry tells them apart.

#include <stdexcept>
#include <string>

namespace tx {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside its range, naming the module and the line that checked it.
[[noreturn]] void raiseIndexError(const char* module, int line);
// A failed internal check, naming the module and the line.
[[noreturn]] void raiseAssertion(const char* module, int line);

}  // namespace tx

#define TX_ASSERT(module, condition) \
    do { \
        if (!(condition)) ::tx::raiseAssertion(module, __LINE__); \
    } while (false)

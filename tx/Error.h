#pragma once
// Failures the program raises itself. Everything else that escapes (say
// std::bad_alloc) belongs to the other family; the entry tells them apart.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace tx {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Where in the user's own files the failure lies, for the failure box
    // under the message: a script's "NAME.txt:LINE: error: WHAT". Empty when
    // it lies in none. Shared, so that copying the error cannot throw.
    const std::string& where() const { return where_ ? *where_ : empty(); }
    void setWhere(std::string where) { where_ = std::make_shared<const std::string>(std::move(where)); }

private:
    static const std::string& empty();
    std::shared_ptr<const std::string> where_;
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

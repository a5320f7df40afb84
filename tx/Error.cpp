/*
 * Builds the message of a failed check, such as "assertion failure: Pool(42)", and throws it as an
 * Error.
 */
#include "tx/Error.h"

namespace tx {

const std::string& Error::empty() {
    // Static because where() hands out a reference to it, which must outlive the call.
    static const std::string none;
    return none;
}

void raiseIndexError(const char* module, int line) {
    throw Error("index out of range: " + std::string(module) + "(" + std::to_string(line) + ")");
}

void raiseAssertion(const char* module, int line) {
    throw Error("assertion failure: " + std::string(module) + "(" + std::to_string(line) + ")");
}

}  // namespace tx

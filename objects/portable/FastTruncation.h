#pragma once
// A float to int32, toward zero, with a plain cast where that is defined. The
// build takes this file where the processor has no SSE (objects/sse/).

#include <cstdint>

namespace tx {

// False where a cast would be undefined: NaN and values beyond int32.
inline bool fastTruncation(float value, std::int32_t& out) {
    // Every float strictly between -2^31 and 2^31 converts as it is; NaN fails both tests.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace tx

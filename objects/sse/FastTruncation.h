#pragma once
// A float to int32, toward zero, in one instruction of SSE's. The build takes
// this file where the processor has SSE, objects/portable/ elsewhere.

#include <xmmintrin.h>

#include <cstdint>
#include <limits>

namespace tx {

// False where the quick way cannot answer: NaN, a value beyond int32, and
// int32's lowest value itself, which the processor gives for all of them.
inline bool fastTruncation(float value, std::int32_t& out) {
    out = _mm_cvtt_ss2si(_mm_set_ss(value));
    return out != std::numeric_limits<std::int32_t>::min();
}

}  // namespace tx

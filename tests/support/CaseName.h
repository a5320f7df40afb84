#pragma once
// Names for the cases of parameterised tests. ctest shows them on every line
// of its output, so they must say which case it is, in few characters, using
// only letters, digits and underscores.

#include <cctype>
#include <climits>
#include <string>
#include <string_view>

namespace casename {

// 12 -> "12", -3 -> "Minus3"; the ends of the int range by name.
inline std::string number(long long value) {
    if (value == INT_MAX) return "IntMax";
    if (value == INT_MIN) return "IntMin";
    return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
}

// The case's own `name` field.
inline constexpr auto byName = [](const auto& info) { return std::string(info.param.name); };

// The case's `byte` field in hex: 0x9F -> "Byte9F".
inline constexpr auto byByte = [](const auto& info) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned>(info.param.byte) & 0xFFu;
    return std::string("Byte") + kDigits[byte >> 4] + kDigits[byte & 0xFu];
};

}  // namespace casename

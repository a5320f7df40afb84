#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tx::assets {

// UTF-8 to Shift_JIS as the program reads it (code page 932); nothing when a
// character has no Shift_JIS form, so that no file is written with a hole in it.
std::optional<std::string> utf8ToShiftJis(std::string_view utf8);

}  // namespace tx::assets

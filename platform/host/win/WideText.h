#pragma once
// Windows speaks UTF-16 (and code pages); the backend keeps UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace platform::win {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// Text in a Windows code page into `out`, in UTF-16 (the buffer is reused);
// false when a byte sequence is no character there.
bool fromCodePage(std::string_view text, unsigned int codePage, std::wstring& out);

// The text in a Windows code page; nothing when a character has no place there.
std::optional<std::string> inCodePage(std::wstring_view utf16, unsigned int codePage);

}  // namespace platform::win

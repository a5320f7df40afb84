/*
 * Converts text between UTF-8, UTF-16 and Windows code pages. Each function calls Windows twice,
 * first without a buffer to learn the length, then to fill a string of that length. Empty text
 * returns early, because these calls fail on a size of zero.
 */
#include "platform/host/win/WideText.h"

#include <windows.h>

namespace platform::win {

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // With no flags set, a malformed sequence becomes U+FFFD instead of failing the call.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

bool fromCodePage(std::string_view text, unsigned int codePage, std::wstring& out) {
    out.clear();
    if (text.empty()) return true;
    const int size = static_cast<int>(text.size());
    // Here the flag makes a malformed sequence return 0, so the caller gets false and an empty
    // `out`.
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return false;
    out.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, out.data(), length);
    return true;
}

std::optional<std::string> inCodePage(std::wstring_view utf16, unsigned int codePage) {
    if (utf16.empty()) return std::string();
    const int size = static_cast<int>(utf16.size());
    // Set when a character had to be replaced by the default one. Windows refuses this pointer for
    // CP_UTF8, so that code page always gives nothing here.
    BOOL lost = FALSE;
    const int length =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, utf16.data(), size, nullptr, 0, nullptr, &lost);
    if (length <= 0 || lost) return std::nullopt;
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, utf16.data(), size, out.data(), length, nullptr, &lost);
    if (lost) return std::nullopt;
    return out;
}

}  // namespace platform::win

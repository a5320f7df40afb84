// Windows lists its fonts in the registry, by full name: "Family Style
// (TrueType)" = file, the file either absolute or in the Fonts folder.

#include "platform/sdl/FontMatch.h"

#include <SDL_ttf.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <string_view>
#include <vector>

#include "platform/host/win/WideText.h"

namespace platform {

namespace {

constexpr const wchar_t* kFontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// Registry names and the names looked up both pass through here, so the map's exact comparison
// ignores case.
std::wstring lower(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

std::wstring trim(std::wstring_view text) {
    const auto first = text.find_first_not_of(L' ');
    if (first == text.npos) return {};
    return std::wstring(text.substr(first, text.find_last_not_of(L' ') - first + 1));
}

std::wstring fontsFolder() {
    wchar_t dir[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(dir, MAX_PATH);
    // A result of MAX_PATH or more is the room needed, not a length written, so the buffer must
    // not be read then.
    if (length == 0 || length >= MAX_PATH) return L"C:\\Windows\\Fonts\\";
    return std::wstring(dir, length) + L"\\Fonts\\";
}

// Scalable fonts by lower-case full name; a collection counts under each of
// its names ("MS Gothic & MS UI Gothic"). Bitmap fonts and vertical
// variants ('@') are of no use to the renderer.
void readFonts(HKEY root, std::map<std::wstring, std::wstring>& fonts) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    const std::wstring folder = fontsFolder();
    for (DWORD index = 0;; ++index) {
        wchar_t name[512];
        // The call overwrites both sizes, so they have to be set afresh for each value.
        DWORD nameLength = 512;
        wchar_t file[MAX_PATH * 2];
        // One wchar_t is held back for the terminator written below: registry strings need not
        // come with one.
        DWORD fileBytes = sizeof file - sizeof(wchar_t);
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(file), &fileBytes);
        if (status == ERROR_NO_MORE_ITEMS) break;
        // A value that is no string or does not fit the buffers is passed over; the walk goes on
        // to the next index.
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
        file[fileBytes / sizeof(wchar_t)] = L'\0';
        std::wstring_view full(name, nameLength);
        bool scalable = false;
        for (std::wstring_view suffix : {L" (TrueType)", L" (OpenType)"}) {
            if (full.size() > suffix.size() && full.substr(full.size() - suffix.size()) == suffix) {
                full.remove_suffix(suffix.size());
                scalable = true;
            }
        }
        if (!scalable) continue;
        std::wstring path(file);
        if (path.find(L'\\') == path.npos && path.find(L'/') == path.npos) path = folder + path;
        // With "MS Gothic & MS UI Gothic", 24 characters long, the first name ends at 9 and the
        // next starts at 12; that one ends at 24, start becomes 27 and the loop stops.
        for (std::size_t start = 0; start <= full.size();) {
            std::size_t end = full.find(L" & ", start);
            if (end == full.npos) end = full.size();
            const std::wstring one = trim(full.substr(start, end - start));
            // emplace keeps the entry already there, so the root read first wins when both list
            // the same name.
            if (!one.empty() && one[0] != L'@') fonts.emplace(lower(one), path);
            start = end + 3;
        }
    }
    RegCloseKey(key);
}

struct Wanted {
    std::wstring family;
    bool bold = false;
    bool italic = false;
    std::string language;
};

// The parts of a fontconfig pattern this lookup can honour:
// "Family[-size][:bold][:italic][:lang=xx]".
Wanted parse(std::string_view pattern) {
    Wanted wanted;
    std::size_t colon = pattern.find(':');
    std::string_view family = pattern.substr(0, colon);
    // Only digits and dots after the last dash count as a size: "Sans-12" becomes "Sans", while
    // "Foo-Bar" stays whole.
    if (const auto dash = family.rfind('-'); dash != family.npos &&
        family.find_first_not_of("0123456789.", dash + 1) == family.npos)
        family = family.substr(0, dash);
    wanted.family = trim(win::widen(family));
    while (colon != pattern.npos) {
        const std::size_t next = pattern.find(':', colon + 1);
        // For "Sans:bold:lang=ja" this yields "bold", then "lang=ja"; a part not recognised below
        // is ignored.
        const std::string_view part = pattern.substr(colon + 1, next == pattern.npos ? pattern.npos : next - colon - 1);
        if (part == "bold" || part == "weight=bold") wanted.bold = true;
        if (part == "italic" || part == "oblique" || part == "slant=italic" || part == "slant=oblique")
            wanted.italic = true;
        if (part.substr(0, 5) == "lang=") wanted.language = std::string(part.substr(5));
        colon = next;
    }
    return wanted;
}

// In order of preference, since the caller settles on the first name installed; the plain family
// comes last for a style, so a missing bold still finds the family.
std::vector<std::wstring> styledNames(const Wanted& wanted) {
    const std::wstring family = lower(wanted.family);
    if (wanted.bold && wanted.italic) return {family + L" bold italic", family + L" bold oblique", family};
    if (wanted.bold) return {family + L" bold", family};
    if (wanted.italic) return {family + L" italic", family + L" oblique", family};
    return {family, family + L" regular"};
}

// Characters a font must have to count as covering a language.
std::u32string_view samplesOf(std::string_view language) {
    if (language == "ja") return U"\u3042\u30A2\u65E5\u672C\u8A9E";  // あア日本語
    // Empty means there is nothing to check: the caller then takes a font by its name alone.
    return {};
}

bool covers(const std::string& file, std::u32string_view samples) {
    // SDL_ttf counts its initialisations, so this one and the TTF_Quit below leave another user's
    // in place. The return here comes before there is anything to undo.
    if (TTF_Init() != 0) return false;
    bool all = false;
    if (TTF_Font* font = TTF_OpenFont(file.c_str(), 12)) {
        all = std::all_of(samples.begin(), samples.end(),
                          [font](char32_t c) { return TTF_GlyphIsProvided32(font, c) != 0; });
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return all;
}

}  // namespace

std::string matchFontFile(const char* pattern, const char* language) {
    if (!pattern) return {};
    const Wanted wanted = parse(pattern);
    std::map<std::wstring, std::wstring> fonts;
    // This order matters: the user's own fonts take precedence over the machine's under the same
    // name.
    readFonts(HKEY_CURRENT_USER, fonts);  // fonts installed for this user only
    readFonts(HKEY_LOCAL_MACHINE, fonts);
    // A language passed in, even an empty one, overrides the pattern's lang= part.
    const std::string need = language ? std::string(language) : wanted.language;
    const std::u32string_view samples = samplesOf(need);

    for (const std::wstring& name : styledNames(wanted)) {
        const auto it = fonts.find(name);
        if (it == fonts.end()) continue;
        const std::string file = win::narrow(it->second);
        if (samples.empty() || covers(file, samples)) return file;
        // The first installed name decides. If its file lacks the letters, the family's other
        // styles are not tried and the search widens to all fonts.
        break;
    }
    // The family is missing or lacks the language: any font with the
    // language's letters will do, as fontconfig would offer one.
    if (samples.empty()) return {};
    // Goes by lower-case name, so the same installed fonts give the same answer; each candidate is
    // opened until one fits, which can be slow.
    for (const auto& [name, path] : fonts) {
        const std::string file = win::narrow(path);
        if (covers(file, samples)) return file;
    }
    return {};
}

}  // namespace platform

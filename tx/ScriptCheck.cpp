#include "tx/ScriptCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/DxLib.h"
#include "platform/TextBytes.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/ScriptLines.h"
#include "tx/Utils.h"

namespace tx {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMostFields = 9;

// What the player does with each field of a command's line.
struct Command {
    std::string_view word;
    std::size_t fields;  // the least it needs, its word included
    // What each field means, by its place (the word's, 0, is empty); a field
    // read as a number is marked by a leading '#'.
    std::array<std::string_view, kMostFields> names;
    std::size_t fileField = 0;  // 0: it names no file
    ScriptFile kind = ScriptFile::picture;
};

constexpr Command kCommands[] = {
    {"se", 2, {"", "sound"}, 1, ScriptFile::sound},
    {"new", 9, {"", "#id", "picture", "#x", "#y", "#alpha", "#unused", "#angle", "#transparency flag"}, 2,
     ScriptFile::picture},
    {"move", 2, {}},
    {"text", 6, {"", "#id", "#x", "#y", "text", "#pace", "#font size"}},
    {"music", 3, {"", "track", "#loop position"}, 1, ScriptFile::music},
    {"sleep", 2, {"", "#frames"}},
    {"delete", 2, {"", "#id"}},
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The player compares words byte for byte; a word in other letter case is only a hint.
const Command* findCommand(std::string_view word, bool anyCase = false) {
    for (const Command& command : kCommands)
        if (anyCase ? sameLetters(command.word, word) : command.word == word) return &command;
    return nullptr;
}

// Edits (a letter added, dropped, changed, or two swapped) from one word to
// the other, in any letter case; more than `most` counts as most + 1.
std::size_t editsBetween(std::string_view a, std::string_view b, std::size_t most) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > most) return most + 1;
    // Words of a command's length: three rows of a small table suffice.
    constexpr std::size_t kLongest = 16;
    if (a.size() > kLongest || b.size() > kLongest) return most + 1;
    std::array<std::array<std::size_t, kLongest + 1>, 3> rows{};
    for (std::size_t j = 0; j <= b.size(); ++j) rows[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        auto& row = rows[i % 3];
        const auto& last = rows[(i - 1) % 3];
        const auto& beforeLast = rows[(i + 1) % 3];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = lower(a[i - 1]) == lower(b[j - 1]);
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                row[j] = std::min(row[j], beforeLast[j - 2] + 1);
        }
    }
    return rows[a.size() % 3][b.size()];
}

// Words of other script languages for what a command here does.
constexpr std::pair<std::string_view, std::string_view> kOtherWords[] = {{"wait", "sleep"}};

// The command an unknown word most likely meant: one within two letters of
// it (one, for a word of two letters or fewer), or a word for the same thing.
const Command* meantCommand(std::string_view word) {
    if (word.empty()) return nullptr;
    for (const auto& [other, command] : kOtherWords)
        if (sameLetters(word, other)) return findCommand(command);
    const std::size_t most = word.size() <= 2 ? 1 : 2;
    const Command* best = nullptr;
    std::size_t fewest = most + 1;
    for (const Command& command : kCommands)
        if (const std::size_t edits = editsBetween(word, command.word, most); edits < fewest) {
            fewest = edits;
            best = &command;
        }
    return best;
}

bool endsWithInAnyCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && sameLetters(text.substr(text.size() - end.size()), end);
}

// Appended piece by piece: GCC 12 at -O3 takes the concatenation for an
// overlapping copy (-Wrestrict) and fails the Release build.
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

unsigned char byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// Valid UTF-8 with at least one character beyond ASCII: an editor's text,
// which Shift_JIS would show as other characters.
bool isUtf8Text(std::string_view text) {
    return platform::text::isUtf8(text) &&
           std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string hexByte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", c);
    return text;
}

// What stands first before the "#" of a line that looks like a comment but
// is none, since only spaces may; null when the line is no such thing.
const char* falseCommentCause(std::string_view line) {
    const char* cause = nullptr;
    const auto first = [&cause](const char* what) {
        if (!cause) cause = what;
    };
    std::size_t i = 0;
    while (i < line.size()) {
        const std::string_view rest = line.substr(i);
        if (rest.front() == ' ') {
            ++i;
        } else if (rest.starts_with(kByteOrderMark)) {
            first("a byte-order mark");
            i += kByteOrderMark.size();
        } else if (rest.starts_with("\x81\x40")) {
            first("a full-width space");
            i += 2;
        } else if (rest.starts_with("\xE3\x80\x80")) {  // the same in UTF-8
            first("a full-width space");
            i += 3;
        } else if (rest.front() == '\t') {
            first("a tab");
            ++i;
        } else if (rest.front() == '\v' || rest.front() == '\f' || rest.front() == '\r') {
            first("a control character");
            ++i;
        } else {
            break;
        }
    }
    return i < line.size() && line[i] == '#' ? cause : nullptr;
}

// Digits only, after an optional sign: what a number field should hold.
bool isDecimal(std::string_view field) {
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
    if (field.empty()) return false;
    for (char c : field)
        if (c < '0' || c > '9') return false;
    return true;
}

// A decimal integer beyond what 32 bits hold.
bool beyond32Bits(std::string_view field) {
    const bool negative = field.front() == '-';
    if (field.front() == '+' || negative) field.remove_prefix(1);
    while (field.size() > 1 && field.front() == '0') field.remove_prefix(1);
    if (field.size() > 10) return true;
    std::int64_t value = 0;
    for (char c : field) value = value * 10 + (c - '0');
    return negative ? -value < std::numeric_limits<std::int32_t>::min() : value > std::numeric_limits<std::int32_t>::max();
}

std::string fieldName(std::size_t index, std::string_view name) {
    if (name.starts_with('#')) name.remove_prefix(1);
    return "field " + std::to_string(index) + " (" + std::string(name) + ")";
}

// A file name that carries the extension of its kind's files.
bool hasExtensionOf(ScriptFile kind, std::string_view name) {
    static constexpr std::string_view pictures[] = {".png", ".jpg", ".jpeg", ".bmp", ".gif"};
    static constexpr std::string_view sounds[] = {".mp3", ".ogg", ".wav"};
    if (kind == ScriptFile::picture) {
        for (std::string_view extension : pictures)
            if (endsWithInAnyCase(name, extension)) return true;
        return false;
    }
    for (std::string_view extension : sounds)
        if (endsWithInAnyCase(name, extension)) return true;
    return false;
}

std::string relativeFile(ScriptFile kind, std::string_view name) {
    switch (kind) {
    case ScriptFile::picture: return Cache::imageFile(name);
    case ScriptFile::sound: return Cache::soundFile(name);
    case ScriptFile::music: break;
    }
    return Cache::musicFile(name);
}

const char* kindName(ScriptFile kind) {
    switch (kind) {
    case ScriptFile::picture: return "picture";
    case ScriptFile::sound: return "sound";
    case ScriptFile::music: break;
    }
    return "track";
}

// The extension rule of each command: `se` takes the sound's file name as it
// is, `new` has its extension added, and `music` too unless it names one.
std::optional<std::string> extensionProblem(const Command& command, std::string_view name) {
    if (command.kind == ScriptFile::sound) {
        if (name.empty()) return "se names no sound";
        const std::size_t dot = name.rfind('.');
        if (dot == name.npos || name.find_first_of("\\/", dot) != name.npos)
            return "se " + quoted(name) + " has no extension: a sound is named with its file's, as in " +
                   quoted(std::string(name) + ".wav");
        return std::nullopt;
    }
    const std::string file = relativeFile(command.kind, name);
    // Only where the cache adds an extension of its own to one already there.
    if (name.empty() || !hasExtensionOf(command.kind, name) || file.ends_with(name)) return std::nullopt;
    return std::string(command.word) + " " + quoted(name) + " is looked for as " + shownFile(command.kind, name) +
           ": name the " + kindName(command.kind) + " without its extension";
}

// The folders and the name of a path, "." and ".." taken as the system
// takes them; false when ".." climbs above where the path starts. The later
// bytes of a character are never taken for a separator.
bool walkPath(std::string_view path, std::vector<std::string_view>& parts) {
    parts.clear();
    std::size_t from = 0;
    for (std::size_t at = 0; at <= path.size();) {
        if (at < path.size() && path[at] != '/' && path[at] != '\\') {
            at += static_cast<std::size_t>(std::max(characterBytes(byteAt(path, at)), 1));
            continue;
        }
        const std::string_view part = path.substr(from, std::min(at, path.size()) - from);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        from = ++at;
    }
    return true;
}

// A name whose ".." steps lead its file out of the data folder: it may be the
// author's own file, but it is none of the game's data.
std::optional<std::string> outsideProblem(const Command& command, std::string_view name) {
    std::vector<std::string_view> folder, file;
    const std::string path = relativeFile(command.kind, name);
    if (!walkPath(dataDirectory, folder) || folder.empty()) return std::nullopt;
    if (walkPath(path, file) && file.size() > folder.size() && std::equal(folder.begin(), folder.end(), file.begin()))
        return std::nullopt;
    return std::string(command.word) + " " + quoted(name) + " reaches outside the data folder: the " +
           kindName(command.kind) + " is looked for as " + shownFile(command.kind, name);
}

bool fileExists(const std::string& path) {
    const int file = FileStream_open(path.c_str(), "rb");
    if (file != 0) FileStream_close(file);
    return file != 0;
}

std::string numberText(std::int32_t value) { return std::to_string(value); }

// " VALUE" and the rest, appended rather than added: GCC 12 at -O3 takes
// `" " + std::to_string(v)` for an overlapping copy and fails the build.
std::string valueSays(std::int32_t value, std::string_view rest) {
    std::string text(1, ' ');
    text += numberText(value);
    text += rest;
    return text;
}

// What a number field holds that plays otherwise than its author meant,
// though it is a number: an alpha nobody sees, a pause that waits nothing,
// degrees where radians are read, letters larger than the screen.
// `field` is the field's name in kCommands.
std::optional<std::string> valueProblem(std::string_view field, std::int32_t value) {
    constexpr std::int32_t kWholeTurn = 6;  // 2 pi, in the whole radians the player reads
    constexpr std::int32_t kLargestFont = 200;
    if (field == "#alpha" && value < 0) return valueSays(value, " is outside 0 to 255: the picture is not seen");
    if (field == "#alpha" && value > 255) return valueSays(value, " is outside 0 to 255: it is shown as 255");
    if (field == "#angle" && (value > kWholeTurn || value < -kWholeTurn))
        return valueSays(value, " is beyond a whole turn (6.28) in radians: did you mean degrees?");
    if (field == "#frames" && value < 0) return valueSays(value, " is negative: the line waits no frame");
    if (field == "#font size" && value > kLargestFont)
        return valueSays(value, " is beyond " + numberText(kLargestFont) + ": a few letters that large fill the screen");
    return std::nullopt;
}

// A text line whose text held a comma: more fields than `text` takes, or a
// pace that is a word where a number belongs.
bool textCutAtComma(const Scripter::Fields& fields) {
    constexpr std::size_t kTextFields = 7;  // the word, id, x, y, text, pace, font size
    if (fields.size() > kTextFields) return true;
    // A number mistyped still starts like one.
    const std::string_view pace = fields[5];
    return !pace.empty() && !(pace.front() >= '0' && pace.front() <= '9') && pace.front() != '+' &&
           pace.front() != '-';
}

// What a check needs to know of the lines before a line: the ids they show.
class ShownIds {
public:
    // After a line that can run: the warning a delete of an id no earlier line shows earns.
    std::optional<std::string> apply(std::string_view word, const Scripter::Fields& fields) {
        const std::int32_t id = Scripter::readNumber(fields[1]);
        if (word == "new" || word == "text") ids_.insert(id);
        if (word != "delete") return std::nullopt;
        if (ids_.erase(id) == 0) return deleteProblem(id);
        return std::nullopt;
    }

private:
    std::set<std::int32_t> ids_;
};

}  // namespace

std::string problemLine(std::string_view file, std::int32_t line, Severity severity, std::string_view what) {
    const char* kind = severity == Severity::error ? ": error: " : ": warning: ";
    return std::string(file) + ":" + std::to_string(line) + kind + std::string(what);
}

std::string reportScriptProblem(std::string_view file, std::int32_t line, Severity severity, std::string_view what) {
    std::string text = problemLine(file, line, severity, what);
    errorText(text);
    return text;
}

std::string ScriptProblem::text(std::string_view file) const { return problemLine(file, line, severity, what); }

std::string shownFile(ScriptFile kind, std::string_view name) {
    std::string shown = relativeFile(kind, name);
    for (char& c : shown)
        if (c == '\\') c = '/';
    return shown;
}

std::string fileHint(ScriptFile kind, std::string_view name) {
    const std::string file = relativeFile(kind, name);
    const std::size_t cut = lastPathSeparator(file);
    const std::string_view own = std::string_view(file).substr(cut + 1);
    // The cache adds an extension to the name, never changes it: the name's
    // last part is the start of the file's.
    const std::string_view nameOwn = lastPathPart(name);
    if (own.size() < nameOwn.size()) return {};
    for (const std::string& there : FolderFiles((baseDir + file.substr(0, cut)).c_str()))
        if (there != own && sameLetters(there, own))
            return ": did you mean " +
                   quoted(std::string(name.substr(0, name.size() - nameOwn.size())) + there.substr(0, nameOwn.size())) +
                   "?";
    return {};
}

std::string deleteProblem(std::int32_t id) {
    return "delete: no earlier line shows id " + numberText(id) + ", so nothing is removed";
}

void lineWarnings(const ScriptLines& where, std::string_view line, const Scripter::Fields& fields,
                  ScriptProblems& out) {
    const auto warn = [&](std::string what) { out.push_back({where.line(), Severity::warning, std::move(what)}); };
    // The rest of a cut line was spoken for at its start.
    if (!where.startsLine()) return;
    if (!where.endsLine()) {
        static_assert(Scripter::kLineBuffer == 1024, "the words below name the reader's size");
        warn("the line is longer than the reader's 1,023 bytes: it is split, and each piece runs as a line of "
             "its own");
        return;
    }

    std::string_view text = line;
    if (where.line() == 1 && text.starts_with(kByteOrderMark)) {
        warn("the file starts with a UTF-8 byte-order mark: scripts are Shift_JIS, without one");
        text.remove_prefix(kByteOrderMark.size());
    }
    if (isUtf8Text(text)) {
        warn("the line is UTF-8 text: scripts are Shift_JIS, so it shows as other characters");
    } else if (const std::size_t at = platform::text::firstNonSjis(text); at != text.npos) {
        warn("byte " + hexByte(byteAt(text, at)) + " at column " + std::to_string(at + 1 + line.size() - text.size()) +
             " is not Shift_JIS");
    }

    if (fields.size() < 2) {
        std::string_view word = fields.empty() ? std::string_view() : fields[0];
        if (word.starts_with(kByteOrderMark)) word.remove_prefix(kByteOrderMark.size());
        if (const char* cause = falseCommentCause(line)) {
            warn(std::string("the line looks like a comment but is not one: ") + cause +
                 " comes before \"#\", where only spaces may; it runs as a line that does nothing");
        } else if (const Command* command = findCommand(word)) {
            warn(std::string(word) + " needs " + std::to_string(command->fields) +
                 " fields, this line has 1: it does nothing");
        } else if (!word.empty()) {
            warn(quoted(word) + " alone on its line does nothing");
        }
        return;
    }

    const Command* command = findCommand(fields[0]);
    if (!command || fields.size() < command->fields) return;
    // The fields after a cut text are pieces of it: what they read as is no news.
    const bool cutText = command->word == "text" && textCutAtComma(fields);
    const std::size_t read = cutText ? 5 : std::min(fields.size(), kMostFields);
    for (std::size_t i = 1; i < read; ++i) {
        const std::string_view name = command->names[i];
        if (!name.starts_with('#')) continue;
        const std::string_view field = fields[i];
        const char* problem = !isDecimal(field)     ? " is not a decimal integer"
                              : beyond32Bits(field) ? " is outside 32 bits"
                                                    : nullptr;
        const std::int32_t value = Scripter::readNumber(field);
        if (problem)
            warn(fieldName(i, name) + " " + quoted(field) + problem + ": it is read as " + numberText(value));
        if (const auto odd = valueProblem(name, value)) warn(fieldName(i, name) + *odd);
    }
    if (cutText) warn("fields cannot hold a comma: the text is cut after " + quoted(fields[4]));
    if (command->fileField != 0) {
        if (const auto problem = extensionProblem(*command, fields[command->fileField])) warn(*problem);
        if (const auto problem = outsideProblem(*command, fields[command->fileField])) warn(*problem);
    }
}

void warnAboutLine(std::string_view file, const ScriptLines& where, std::string_view line,
                   const Scripter::Fields& fields) {
    // Empty, it allocates nothing: a line without problems costs no more.
    ScriptProblems found;
    lineWarnings(where, line, fields, found);
    for (const ScriptProblem& problem : found) errorText(problem.text(file));
}

std::string lineError(std::string_view line, const Scripter::Fields& fields) {
    if (fields.size() < 2) return {};
    const std::string_view word = fields[0];
    const Command* command = findCommand(word);
    if (!command) {
        // The mark itself is invisible, and no Shift_JIS: it is named, not shown.
        const bool marked = word.starts_with(kByteOrderMark);
        std::string what = "unknown command " + quoted(marked ? word.substr(kByteOrderMark.size()) : word);
        if (const char* cause = falseCommentCause(line))
            what += std::string(": the line looks like a comment but is not one, for ") + cause +
                    " comes before \"#\", where only spaces may";
        else if (marked)
            what += ": its word begins with the file's byte-order mark";
        else if (const Command* meant = findCommand(word, true))
            what += ": commands are lower case, as in " + quoted(meant->word);
        else if (const Command* near = meantCommand(word))
            what += ": did you mean " + quoted(near->word) + "?";
        return what;
    }
    if (fields.size() < command->fields)
        return std::string(word) + " needs " + std::to_string(command->fields) + " fields, this line has " +
               std::to_string(fields.size());
    return {};
}

std::string lengthError(std::int64_t bytesRead) {
    if (bytesRead <= Scripter::kLongestScript) return {};
    return "the script goes on past " + std::to_string(Scripter::kLongestScript >> 20) +
           " MB, more than a script may hold: it is read no further";
}

std::string unreadableScript(const std::string& path) {
    // The line reader keeps no reason; the stream, opening the same way, does.
    const int file = FileStream_open(path.c_str(), "rb");
    if (file != 0) FileStream_close(file);
    const std::string why = file == 0 ? FileStream_error() : std::string();
    return why.empty() ? "cannot read the script" : "cannot read the script: " + why;
}

ScriptSource scriptSource(std::string_view given) {
    if (lastPathSeparator(given) != given.npos) return {std::string(given), std::string(given)};
    const std::string_view name = endsWithInAnyCase(given, ".txt") ? given.substr(0, given.size() - 4) : given;
    return {Scripter::scriptPath(name), std::string(name) + ".txt"};
}

ScriptProblems checkScript(const std::string& path) {
    ScriptProblems found;
    const int handle = FileRead_open(path.c_str(), 0);
    if (handle == 0) {
        found.push_back({1, Severity::error, unreadableScript(path)});
        return found;
    }
    ScriptLines where;
    ShownIds shown;
    std::array<char, Scripter::kLineBuffer> buffer{};
    Scripter::Fields fields;
    while (FileRead_eof(handle) == 0) {
        const int length = FileRead_gets(buffer.data(), static_cast<int>(buffer.size()), handle);
        if (length < 0) break;
        const std::int64_t read = FileRead_tell(handle);
        where.advance(length, read, FileRead_eof(handle) != 0);
        if (std::string error = lengthError(read); !error.empty()) {
            found.push_back({where.line(), Severity::error, std::move(error)});
            break;
        }
        const std::string_view line(buffer.data(), static_cast<std::size_t>(length));
        if (line.empty() || Scripter::isComment(line)) continue;
        Scripter::split(line, fields);
        lineWarnings(where, line, fields, found);
        const auto problem = [&](Severity severity, std::string what) {
            found.push_back({where.line(), severity, std::move(what)});
        };
        if (std::string error = lineError(line, fields); !error.empty()) {
            problem(Severity::error, std::move(error));
            continue;
        }
        const Command* command = fields.size() >= 2 ? findCommand(fields[0]) : nullptr;
        if (!command) continue;
        if (auto unshown = shown.apply(command->word, fields)) problem(Severity::warning, std::move(*unshown));
        if (command->fileField == 0 || !where.startsLine() || !where.endsLine()) continue;
        const std::string_view named = fields[command->fileField];
        // An empty picture shows none and an empty track stops the music;
        // an empty sound has had its warning.
        if (named.empty()) continue;
        if (!fileExists(baseDir + relativeFile(command->kind, named)))
            problem(Severity::warning, std::string(command->word) + ": there is no " + kindName(command->kind) +
                                           " " + shownFile(command->kind, named) + fileHint(command->kind, named));
    }
    FileRead_close(handle);
    return found;
}

int checkScripts(const std::vector<std::string>& given) {
    int status = 0;
    for (const std::string& script : given) {
        const ScriptSource source = scriptSource(script);
        for (const ScriptProblem& problem : checkScript(source.path)) {
            errorText(problem.text(source.shown));
            if (problem.severity == Severity::error) status = 1;
        }
    }
    return status;
}

}  // namespace tx

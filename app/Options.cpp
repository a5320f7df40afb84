/*
 * Turns the command line into an Options value and answers the requests that need no game.
 * parseOptions prints nothing: it records a misuse as an action with a problem text, and
 * answerOptions prints that text later and picks the exit status. Between the two calls entry
 * resolves the replay path, so the file tested here is the one found. Output passes through one
 * writer that converts it for the system and reports failed writes. The usage text is assembled
 * from the GameSetup, which also decides through its Operand which options the parser accepts.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "app/GameSetup.h"
#include "platform/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

#ifndef TX_VERSION
#error "TX_VERSION comes from the project's version"
#endif

namespace tx {

namespace {

constexpr int STATUS_MISUSE = 2;
constexpr int STATUS_FAILED = 1;

// Takes the options by value, so what was read before the mistake stays in the result beside the
// problem text.
Options misuse(Options out, std::string problem) {
    out.action = Options::Action::misuse;
    out.problem = std::move(problem);
    return out;
}

// In the system's encoding: names in the text may be the user's own. 0 once
// all of it is written, else the system's error number.
int write(std::FILE* stream, const std::string& text) {
    const std::string shown = platform::current().SystemText(text.c_str());
    // Cleared first, so that an error left by some earlier call is not reported as this one's.
    errno = 0;
    const bool whole = std::fwrite(shown.data(), 1, shown.size(), stream) == shown.size();
    // The flush comes first in the condition and so runs even after a short write; buffered text
    // may fail only here, when it reaches the disk or pipe.
    if (std::fflush(stream) == 0 && whole && std::ferror(stream) == 0) return 0;
    // EIO stands in when the stream failed without setting errno, because 0 would read as success.
    return errno != 0 ? errno : EIO;
}

// The answer asked for on standard output, or a line on standard error and a
// failure where it could not be written (a full disk, a closed pipe): whoever
// asked must not take nothing for the answer.
int answer(std::string_view program, const char* what, const std::string& text) {
    const int error = write(stdout, text);
    if (error == 0) return 0;
    write(stderr, std::string(program) + ": cannot write the " + what + ": " + std::strerror(error) + "\n");
    return STATUS_FAILED;
}

// Digits only, 1 or more and within 32 bits; 0 for anything else.
std::int32_t lineNumber(std::string_view text) {
    // Ten characters are enough for 2147483647 and cannot overflow the 64-bit sum. 9999999999
    // passes this test and is turned into 0 by the range check at the end; leading zeros count
    // towards the ten.
    if (text.empty() || text.size() > 10) return 0;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(value) : 0;
}

// Each line of `text` under the options' descriptions.
std::string indented(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        // On the last line end is npos: substr then takes all that remains and the view is
        // emptied. A newline at the end of the text adds no blank line.
        const std::size_t end = text.find('\n');
        out.append(17, ' ').append(text.substr(0, end)).append("\n");
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
    }
    return out;
}

// A recording is saved inside replay/: its name may not lead anywhere else.
bool isFileName(std::string_view name) {
    return name != "." && name != ".." && lastPathSeparator(name) == name.npos;
}

}  // namespace

Options parseOptions(int argc, const char* const* argv, const Operand& operand) {
    Options out;
    // Without arguments the defaults stand, action run included; entry raises the error for a null
    // argv itself.
    if (argv == nullptr) return out;
    const bool checks = static_cast<bool>(operand.check);
    std::string fromText;  // --from's value, read once all are in
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;  // given as --name=value
        // Split at the first equals sign, and only behind two dashes: --record=a=b gives the value
        // a=b, while an operand such as a=b.txt stays whole.
        if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        // For a program that does not play lines, --from finds no target here and ends as an
        // unknown option.
        std::string* target = name == "--record"                         ? &out.recordName
                              : name == "--replay"                       ? &out.replayPath
                              : operand.playsLines && name == "--from" ? &fromText
                                                                         : nullptr;
        if (target) {
            // Stepping i takes the value out of the loop's reach, so it is not read again as an
            // operand. A value given with an equals sign leaves the next argument alone.
            if (!value && i + 1 < argc && argv[i + 1] != nullptr) value = argv[++i];
            // An option where the value should be is taken for a forgotten value.
            if (!value || value->empty() || value->starts_with("--"))
                return misuse(out, std::string(name) + " needs a value");
            *target = std::string(*value);
        } else if (!value && (name == "--help" || name == "--version")) {
            // Returns at once, so a mistake further right goes unreported. With a value attached,
            // as in --help=x, this branch is skipped and the option is unknown.
            out.action = name == "--help" ? Options::Action::help : Options::Action::version;
            return out;
        } else if (checks && arg == "--check") {
            out.action = Options::Action::check;
        } else if (operand.playsLines && arg == "--trace") {
            out.trace = true;
        } else if (!operand.name.empty() && !arg.empty() && !arg.starts_with("-") &&
                   (out.checked.empty() || checks)) {
            // Whether a second one is wrong shows once --check may have come.
            if (out.checked.empty()) out.operand = std::string(arg);
            // With a check function, "a b" is collected here and judged after the loop, since "a b
            // --check" is valid. Without one, the second operand already fails the condition
            // above.
            out.checked.emplace_back(arg);
        } else {
            // An empty argument ends here too, as an unexpected one.
            const char* what = arg.starts_with("-") ? "unknown option: " : "unexpected argument: ";
            return misuse(out, what + std::string(arg));
        }
    }
    // Conflicts between options are tested only after the loop, because they may come in either
    // order.
    if (out.action == Options::Action::check && (!out.recordName.empty() || !out.replayPath.empty()))
        return misuse(out, "--check plays nothing, so it takes no --record or --replay");
    if (out.action == Options::Action::check && (!fromText.empty() || out.trace))
        return misuse(out, "--check plays nothing, so it takes no --from or --trace");
    if (!fromText.empty()) {
        // 0 means both no --from and an unreadable number, so the test for a non-empty text has to
        // come first; --from 0 is refused.
        out.fromLine = lineNumber(fromText);
        if (out.fromLine == 0) return misuse(out, "--from takes a line number, 1 or more: " + fromText);
    }
    // Recording empties the frame list a playback reads from.
    if (!out.recordName.empty() && !out.replayPath.empty())
        return misuse(out, "--record and --replay cannot be used together");
    if (!out.recordName.empty() && !isFileName(out.recordName))
        return misuse(out, "--record takes a file name inside replay/, not a path: " + out.recordName);
    if (!operand.name.empty() && out.operand.empty()) return misuse(out, "missing " + operand.name);
    if (out.action != Options::Action::check && out.checked.size() > 1)
        return misuse(out, "unexpected argument: " + out.checked[1]);
    // Outside --check the single operand is already in out.operand, so the list stays empty as its
    // field promises.
    if (out.action != Options::Action::check) out.checked.clear();
    return out;
}

std::string programName(const char* programPath) {
    if (programPath == nullptr) return "tx";
    const std::string_view path = programPath;
    const std::string_view name = lastPathPart(path);
    // A path that ends in a separator may have no last part, hence the second fallback.
    return name.empty() ? "tx" : std::string(name);
}

std::string usageText(std::string_view program, const GameSetup& game) {
    const Operand& operand = game.operand;
    const std::string p(program);
    std::string own;
    // Descriptions start after 17 columns: two spaces, the name and the padding. SCRIPT has 6
    // letters and gets 9 spaces, 2 + 6 + 9 = 17. The size test also keeps the unsigned subtraction
    // from wrapping for long names, which get two spaces.
    if (!operand.name.empty()) {
        // Lined up with the options' descriptions below.
        const std::size_t pad = operand.name.size() < 13 ? 15 - operand.name.size() : 2;
        own = "  " + operand.name + std::string(pad, ' ') + operand.help + "\n";
    }
    std::string check;
    if (operand.check) {
        own += "  --check        read each " + operand.name +
               " as it would play, without playing it, and report\n"
               "                 its problems on standard error, one a line: status 1\n"
               "                 when one has an error, 0 otherwise\n";
        own += indented(operand.checkHelp);
        check = "       " + p + " --check " + operand.name + "...\n";
    }
    std::string lines;
    if (operand.playsLines) {
        lines = " [--from LINE] [--trace]";
        own += "  --from LINE    run the lines before LINE at once (no pauses, no sounds),\n"
               "                 then play on from LINE; F5 starts there again\n"
               "  --trace        print each line on standard error as it runs\n";
    }
    // What a recording holds, and so which keys a playback leaves live.
    std::string recording;
    if (game.replayKeys) {
        recording = "  --record NAME  record the mouse and the keys from the start; on quit,\n"
                    "                 save it as replay/new.rpy and replay/NAME beside the\n"
                    "                 program (NAME is a file name inside replay/, not a path);\n"
                    "                 where that replay/ cannot be written, in the user's own\n"
                    "                 replay folder, which standard error names\n"
                    "  --replay PATH  play the mouse and the keys back from the replay file\n"
                    "                 PATH; a bare file name the working directory lacks is\n"
                    "                 looked for in the user's own replay folder too; the live\n"
                    "                 keys are ignored, all but Escape\n";
    } else {
        // The std::string is needed for the + below: two plain character pointers cannot be added.
        recording = std::string("  --record NAME  record the mouse from the start; on quit, save it as\n"
                                "                 replay/new.rpy and replay/NAME beside the program (NAME\n"
                                "                 is a file name inside replay/, not a path); where that\n"
                                "                 replay/ cannot be written, in the user's own replay\n"
                                "                 folder, which standard error names\n"
                                "  --replay PATH  play the mouse back from the replay file PATH; a bare\n"
                                "                 file name the working directory lacks is looked for in\n"
                                "                 the user's own replay folder too; the keys stay live") +
                    (game.fastForward ? ",\n                 so Space still fast-forwards\n" : "\n");
    }
    // The further usage lines begin with seven spaces, the width of "Usage: ", so the program
    // names stand under each other.
    return "Usage: " + p + " [--record NAME | --replay PATH]" + lines +
           (operand.name.empty() ? "" : " " + operand.name) + "\n" + check + "       " + p + " --help | --version\n" +
           "\n" + own + recording +
           "  --help         print this help and exit\n"
           "  --version      print the version and exit\n";
}

std::string versionText(std::string_view program, const GameSetup& game) {
    // Adjacent literals are joined by the compiler, so TX_VERSION must be defined as a quoted
    // string.
    const std::string version = game.version.empty() ? "on tx " TX_VERSION : game.version;
    return std::string(program) + " " + version + "\n";
}

int answerOptions(const Options& options, std::string_view program, const GameSetup& game) {
    switch (options.action) {
    case Options::Action::help: return answer(program, "usage", usageText(program, game));
    case Options::Action::version: return answer(program, "version", versionText(program, game));
    case Options::Action::misuse:
        // The status is 2 whether or not this text could be written; there is no other stream left
        // to report to.
        write(stderr, std::string(program) + ": " + options.problem + "\n" + usageText(program, game));
        return STATUS_MISUSE;
    case Options::Action::run:
    case Options::Action::check:
        break;
    }
    if (!options.replayPath.empty()) {
        // Asked for a playback that cannot happen: say so instead of running live.
        std::string bytes;
        std::string problem;
        // The file is read only to learn whether it can be; the bytes are dropped on return. With
        // --check the path is empty, since parseOptions refuses the pair.
        if (!Input::readReplay(options.replayPath, bytes, problem)) {
            write(stderr, std::string(program) + ": cannot open the replay file " + problem + "\n");
            return STATUS_FAILED;
        }
    }
    // Negative, so entry can tell it from the statuses 0, 1 and 2.
    return -1;
}

}  // namespace tx

/*
 * Starts a program, waits for it and turns its end into an int, once with the Windows API and once
 * with posix_spawn. Parts of a test that need their own process sit in a map from name to
 * function, filled by static initialisers. runChildRole starts this same executable with the
 * role's name in an option, and the child's main must call playChildRole to find and run it. The
 * lookup works because the child, being the same program, builds the same map.
 */
#include "tests/support/Process.h"

#include <cstdio>
#include <cstring>
#include <map>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
extern char** environ;
#endif

namespace testsupport {

namespace {

constexpr const char* kRoleOption = "--tx-child-role=";

// A local static is made on first use, so a role registered by another source file's static
// initialiser finds the map ready.
std::map<std::string, ChildRole>& roles() {
    static std::map<std::string, ChildRole> all;
    return all;
}

#if defined(_WIN32)
std::wstring widen(const std::string& utf8) {
    // The length is passed explicitly, so no terminator is counted; the first call just measures.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), length);
    return out;
}

// One argument as the C runtime splits a command line again: quoted, with
// backslashes doubled only where they come before a quote.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
    if (!line.empty()) line += L' ';
    // An empty argument has to be quoted too, or it would vanish from the line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == arg.npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // One backslash before a quote becomes three: two give a literal backslash and the third
        // escapes the quote. Before any other character the count stays as it was.
        line.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        line += c;
    }
    // Trailing backslashes are doubled so that the last does not escape the closing quote: a
    // folder ending in one backslash ends in two, then the quote.
    line.append(slashes * 2, L'\\');
    line += L'"';
}
#endif

}  // namespace

int processId() {
#if defined(_WIN32)
    return static_cast<int>(GetCurrentProcessId());
#else
    return static_cast<int>(getpid());
#endif
}

std::string selfPath() {
#if defined(_WIN32)
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    const int size = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(length), out.data(), size, nullptr, nullptr);
    return out;
#else
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminator, so the length bounds the text; failure gives an empty path.
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
#endif
}

int runProcess(const std::vector<std::string>& command, Output output, const std::string& errorFile) {
    if (command.empty()) return -1;
    // What this process has buffered must not come out after the child's output.
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(_WIN32)
    std::wstring line;
    for (const std::string& arg : command) appendQuoted(line, widen(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    std::vector<HANDLE> opened;
    const auto open = [&](const wchar_t* name, DWORD disposition) {
        HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               disposition, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) opened.push_back(h);
        return h;
    };
    // The child gets its standard handles explicitly: those of a process
    // whose output is captured are not handed on otherwise.
    startup.dwFlags = STARTF_USESTDHANDLES;
    if (output == Output::Discarded) {
        const HANDLE nul = open(L"NUL", OPEN_EXISTING);
        startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    } else {
        // The handles of this process, made inheritable for the child.
        const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
        HANDLE* slot[] = {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError};
        for (int i = 0; i < 3; ++i) {
            const HANDLE own = GetStdHandle(which[i]);
            // A standard handle this process lacks stays null for the child.
            HANDLE copy = nullptr;
            if (own && own != INVALID_HANDLE_VALUE &&
                DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE,
                                DUPLICATE_SAME_ACCESS))
                opened.push_back(copy);
            *slot[i] = copy;
        }
    }
    // Set after the choice above, so the file wins for standard error under either output mode.
    if (!errorFile.empty()) startup.hStdError = open(widen(errorFile).c_str(), CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(widen(command[0]).c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    // A started child holds its own inherited copies, so these are closed in either case.
    for (HANDLE h : opened) CloseHandle(h);
    if (!started) return -1;
    CloseHandle(process.hThread);
    DWORD status = 0;
    const bool ended = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return ended ? static_cast<int>(status) : -1;
#else
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == Output::Discarded) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // Actions run in the order added, so this open replaces an earlier /dev/null on descriptor 2.
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Unlike posix_spawnp this does not search PATH, so command[0] must be a path.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    // A child ended by a signal counts as a failure, not as a status.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
#endif
}

// The constant result lets TX_CHILD_ROLE call this from a static's initialiser; a second role of
// the same name replaces the first.
bool registerChildRole(const char* name, ChildRole role) {
    roles()[name] = role;
    return true;
}

int runChildRole(const char* name, const std::string& errorFile) {
    return runProcess({selfPath(), std::string(kRoleOption) + name}, Output::Shared, errorFile);
}

bool playChildRole(int argc, char** argv, int* status) {
    const std::size_t optionLength = std::strlen(kRoleOption);
    for (int i = 1; i < argc; ++i) {
        // Compares just the prefix; what follows it in the argument is the role's name.
        if (std::strncmp(argv[i], kRoleOption, optionLength) != 0) continue;
        const auto role = roles().find(argv[i] + optionLength);
        // A role this program does not know: a status no role uses.
        *status = role == roles().end() ? 125 : role->second();
        return true;
    }
    return false;
}

}  // namespace testsupport

#include "platform/host/InstanceLock.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// FNV-1a, 64 bits: the same value on every system and in every build.
std::uint64_t fnv1a(const std::string& bytes, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

InstanceLock::~InstanceLock() { release(); }

std::string InstanceLock::lockKey(const std::string& resolvedExecutable, const std::string& user) {
    // The program's name keeps the file recognisable; the hash tells apart
    // programs of one name in different folders.
    const std::size_t slash = resolvedExecutable.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? resolvedExecutable : resolvedExecutable.substr(slash + 1);
    std::string name;
    for (const char c : base) {
        if (name.size() == 32) break;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        name += plain ? c : '_';
    }
    if (name.empty()) name = "program";
    // The user and the path, with a separator neither can contain.
    const std::uint64_t hash = fnv1a(resolvedExecutable, fnv1a(std::string(user) + '\0'));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "tx-" + name + "-" + hex;
}

std::string InstanceLock::lockPath(const std::string& resolvedExecutable) {
    if (const char* forced = std::getenv("TX_INSTANCE_LOCK"); forced && *forced) return forced;
    return lockFolder() + lockKey(resolvedExecutable, currentUser()) + ".lock";
}

}  // namespace platform

#include "tx/Utils.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <random>

#include "platform/TextBytes.h"
#include "tx/Cache.h"
#include "tx/Input.h"

namespace tx {

std::string baseDir;
std::unique_ptr<Cache> cache;
std::unique_ptr<Input> input;
platform::WindowHandle mainWindow = nullptr;
std::int32_t speedFactor = 1;
std::string dataDirectory = "data";
std::int32_t screenWidth = 800;
std::int32_t screenHeight = 600;
TextEncoding textEncoding = TextEncoding::ShiftJis;

void createGlobals() {
    cache = std::make_unique<Cache>();
    input = std::make_unique<Input>();
}

void destroyGlobals() {
    input.reset();
    cache.reset();
}

void rotate(float& rx, float& ry, float x, float y, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    rx = x * c - y * s;
    ry = x * s + y * c;
}

std::string toCString(std::string_view text) { return std::string(text); }

std::string toCStringN(std::string_view text, std::int32_t n) {
    if (n < 0 || static_cast<std::size_t>(n) > text.size()) return std::string(text);
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

bool isSjisLeadByte(unsigned char byte) { return platform::text::sjisTakesTwo(byte); }

std::size_t lastPathSeparator(std::string_view path) {
    // From the front, so that each byte is known to start a character or not.
    std::size_t last = path.npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == ':' || c == '\\' || c == '/')
            last = i;
        else
            i += static_cast<std::size_t>(characterBytes(static_cast<unsigned char>(c))) - 1;
    }
    return last;
}

std::string_view lastPathPart(std::string_view path) {
    // npos + 1 is 0: without a separator, the whole path.
    return path.substr(lastPathSeparator(path) + 1);
}

std::int32_t characterBytes(unsigned char first) {
    if (textEncoding == TextEncoding::ShiftJis) return isSjisLeadByte(first) ? 2 : 1;
    // A byte that starts no character is stepped over alone.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(platform::text::utf8Length(first)));
}

std::size_t lastCharacter(std::string_view text) {
    // Forward from the start: a Shift_JIS second byte may look like a first.
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size();) {
        last = at;
        at += static_cast<std::size_t>(characterBytes(static_cast<unsigned char>(text[at])));
    }
    return last;
}

namespace {

std::mt19937 generator;
bool seeded = false;

void seedFrom(std::uint64_t value) {
    // Both halves of the counter count: its low bits alone change little between runs.
    generator.seed(static_cast<std::mt19937::result_type>(value ^ (value >> 32)));
    seeded = true;
}

}  // namespace

double randomUnit() {
    if (!seeded) seedFrom(platform::current().PerformanceCounter());
    const std::uint32_t r = static_cast<std::uint32_t>(generator());
    return static_cast<double>(r % 1000u) / 1000.0;
}

void seedRandomUnit(std::uint64_t seed) { seedFrom(seed); }

void resetRandomUnit() { seeded = false; }

namespace {

// Apart from randomUnit's, so that the engine's own effects draw nothing from it.
std::mt19937 gameGenerator;
bool gameSeeded = false;

}  // namespace

std::int32_t randomInt(std::int32_t lo, std::int32_t hi) {
    if (!gameSeeded) seedRandomInt(clockSeed());
    if (hi < lo) std::swap(lo, hi);
    // By hand rather than through a distribution, whose numbers differ
    // between standard libraries: a replay must repeat on every system.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    constexpr std::uint64_t outcomes = std::uint64_t{1} << 32;
    // The largest multiple of span that 32 bits hold; draws above it would favour the low numbers.
    const std::uint64_t fair = outcomes - outcomes % span;
    std::uint64_t r = gameGenerator();
    while (r >= fair) r = gameGenerator();
    return static_cast<std::int32_t>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

void seedRandomInt(std::int32_t seed) {
    gameGenerator.seed(static_cast<std::mt19937::result_type>(static_cast<std::uint32_t>(seed)));
    gameSeeded = true;
}

void resetRandomInt() { gameSeeded = false; }

std::int32_t clockSeed() {
    const std::uint64_t counter = platform::current().PerformanceCounter();
    // Both halves count: the low bits alone change little between runs.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter ^ (counter >> 32)));
}

}  // namespace tx

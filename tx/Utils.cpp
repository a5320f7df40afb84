#include "tx/Utils.h"

#include <cmath>
#include <random>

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

bool isSjisLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0; }

std::size_t lastPathSeparator(std::string_view path) {
    // From the front, so that each byte is known to start a character or not.
    std::size_t last = path.npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == ':' || c == '\\' || c == '/')
            last = i;
        else if (isSjisLeadByte(static_cast<unsigned char>(c)))
            ++i;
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

}  // namespace tx

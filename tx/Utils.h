#pragma once
// Process-wide objects and the small utilities the engine shares.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace tx {

class Cache;
class Input;

// Directory of the program with a trailing backslash; every data path starts with it.
extern std::string baseDir;
extern std::unique_ptr<Cache> cache;
extern std::unique_ptr<Input> input;
// Owner of the error message box; null until the platform has started.
extern platform::WindowHandle mainWindow;
// Motion steps every sprite takes per frame.
extern std::int32_t speedFactor;
// The folder below baseDir that holds img\, snd\, bgm\ and dat\; "data"
// unless the program names its own.
extern std::string dataDirectory;
// The screen in pixels, as handed to SetGraphMode; 800 x 600 unless the
// program asks for another size.
extern std::int32_t screenWidth;
extern std::int32_t screenHeight;

// Creates `cache` and then `input`, nothing else.
void createGlobals();
// Drops both again (tests start each case from nothing).
void destroyGlobals();

void rotate(float& rx, float& ry, float x, float y, float angle);
std::string toCString(std::string_view text);
// The first n bytes; n < 0 is the whole string, n beyond the length is cut to it.
std::string toCStringN(std::string_view text, std::int32_t n);
// First byte of a two-byte Shift_JIS character: 0x81-0x9F and 0xE0-0xFF.
bool isSjisLeadByte(unsigned char byte);
// Where the last ':', '\' or '/' of a Shift_JIS path stands, npos without
// one; the second byte of a two-byte character is never taken for one.
std::size_t lastPathSeparator(std::string_view path);
// (r mod 1000) / 1000 from the program's own generator, seeded on first use
// from the platform's high-resolution counter.
double randomUnit();
// Seeds the generator explicitly (tests, replays of a run).
void seedRandomUnit(std::uint64_t seed);
// Forgets the seed, so the next randomUnit seeds from the counter again (tests).
void resetRandomUnit();

}  // namespace tx

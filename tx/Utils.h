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

// How the bytes of every text a game hands the engine are to be read.
enum class TextEncoding { ShiftJis, Utf8 };
// The game's choice, set at start-up; Shift_JIS unless it asks for UTF-8.
extern TextEncoding textEncoding;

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
// Where the last ':', '\' or '/' of a path stands, npos without one; the
// later bytes of a character (in textEncoding) are never taken for one.
std::size_t lastPathSeparator(std::string_view path);
// What follows the last separator: a file's own name; the whole path without one.
std::string_view lastPathPart(std::string_view path);
// The bytes of the character that starts with this byte, in `textEncoding`:
// 1 or 2 in Shift_JIS, 1 to 4 in UTF-8 (1 for a byte that starts none).
std::int32_t characterBytes(unsigned char first);
// Where the last character of `text` starts, read as characterBytes steps
// through it: what a text field's Backspace takes away. 0 for an empty text.
std::size_t lastCharacter(std::string_view text);
// (r mod 1000) / 1000 from the program's own generator, seeded on first use
// from the platform's high-resolution counter.
double randomUnit();
// Seeds the generator explicitly (tests, replays of a run).
void seedRandomUnit(std::uint64_t seed);
// Forgets the seed, so the next randomUnit seeds from the counter again (tests).
void resetRandomUnit();

// A whole number from lo to hi, both included (given the other way round,
// from hi to lo), from the game's own generator: the one a replay repeats.
// --record seeds it with the seed the replay keeps and --replay with that
// seed again, before the first scene is built; otherwise it seeds itself
// from the clock on first use. The same seed gives the same numbers on
// every system.
std::int32_t randomInt(std::int32_t lo, std::int32_t hi);
void seedRandomInt(std::int32_t seed);
// A seed from the platform's high-resolution counter: new on every run.
std::int32_t clockSeed();
// Forgets the seed, so the next randomInt seeds from the clock (tests).
void resetRandomInt();

}  // namespace tx

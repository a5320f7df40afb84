#pragma once
// Plays a script file: sprites with images or typewriter texts under numeric
// ids, sound effects, music, pauses and removals, one command per update.
//
// A line is a comment when it starts with any number of spaces and then '#'.
// Any other non-empty line is a command: fields split at every comma and
// trimmed of white space, the first field being the command word.
//
// While a loaded script plays, each problem of a line is also told to its
// author on standard error, naming the file and the line (tx/ScriptCheck.h):
// warnings as the line runs, and an error just before it travels on.

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tx/ScriptLines.h"

namespace tx {

class Obj;

class Scripter {
public:
    // Views into the line being run, valid while it is.
    using Fields = std::vector<std::string_view>;
    // The line reader's buffer: a line longer than one less than this comes in pieces.
    static constexpr std::size_t kLineBuffer = 1024;
    // Bytes a script may hold: far beyond any written by hand (the demo has
    // 1 kB). Reading stops there, so that a file which says nothing of its
    // size (a /proc file) still ends, with an error.
    static constexpr std::int64_t kLongestScript = std::int64_t{16} << 20;

    Scripter() = default;
    // Closes an open script file; the sprites stay where they are.
    virtual ~Scripter();
    Scripter(const Scripter&) = delete;
    Scripter& operator=(const Scripter&) = delete;

    // baseDir + dataDirectory + "\dat\" + name + ".txt"; the error names the script as given.
    virtual void load(std::string_view name);
    // 1 while the script runs or waits, 0 once its end has been reached.
    virtual std::int32_t update();
    virtual void execute(std::string_view line);
    virtual void splitLine(std::string_view line, Fields& fields) const;
    virtual std::int32_t cmdNew(const Fields& fields);
    virtual std::int32_t cmdMove(const Fields& fields);
    virtual std::int32_t cmdDelete(const Fields& fields);
    virtual std::int32_t cmdSleep(const Fields& fields);
    virtual std::int32_t cmdText(const Fields& fields);
    virtual std::int32_t cmdSe(const Fields& fields);
    virtual std::int32_t cmdMusic(const Fields& fields);
    // Closes the file and releases every sprite the script made.
    virtual void close();

    static bool isComment(std::string_view line);
    // What splitLine does: split at every comma, each field trimmed.
    static void split(std::string_view line, Fields& fields);
    // baseDir + dataDirectory + "\dat\" + name + ".txt".
    static std::string scriptPath(std::string_view name);
    // Decimal: leading white space, a sign, digits up to the first other byte;
    // no digits read as 0, and a value beyond int32 is held at its limit.
    static std::int32_t readNumber(std::string_view field);

    std::int32_t scriptFile = 0;
    std::int32_t sleepCount = 0;
    std::unordered_map<std::int32_t, Obj*> objects;
    // The line of the file each load starts playing at: the first update
    // runs the lines before it at once, with no pauses and no sounds, texts
    // shown whole, and the last track they name started only then, so that
    // the screen and the music stand as they would at that line. 0 or 1:
    // from the start.
    std::int32_t fromLine = 0;
    // Each line, as it runs, on standard error: "NAME.txt:LINE: TEXT".
    bool trace = false;

private:
    void keep(std::int32_t id, Obj* sprite);
    // Runs one line; a failure is told against the line before it goes on.
    void run(std::string_view line);
    // The failure's line on standard error, which is returned.
    std::string tellFailure(std::string_view line, const std::exception& failure) const;
    void warn(const std::string& what) const;

    // Catching up to fromLine: whether the line read lies before it.
    bool beforeStart() const { return catchingUp_ && lines_.line() < fromLine; }
    // Ends a catch-up: the track the lines before fromLine left playing starts.
    void startPlaying();
    void playTrack(std::string_view name, std::int32_t loop, std::int32_t line);

    // Kept between lines so that reading one allocates nothing.
    std::array<char, kLineBuffer> line_{};
    Fields fields_;
    // The loaded script's file as its author knows it, NAME.txt; empty when
    // lines run without one (execute called directly).
    std::string source_;
    ScriptLines lines_;
    bool catchingUp_ = false;
    // The last music line before fromLine: its track, loop position and line.
    bool trackPending_ = false;
    std::string pendingTrack_;
    std::int32_t pendingLoop_ = -1;
    std::int32_t pendingLine_ = 0;
};

}  // namespace tx

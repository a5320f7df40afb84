#pragma once
// Plays a script file: sprites with images or typewriter texts under numeric
// ids, sound effects, music, pauses and removals, one command per update.
//
// A line is a comment when it starts with any number of spaces and then '#'.
// Any other non-empty line is a command: fields split at every comma and
// trimmed of white space, the first field being the command word.

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tx {

class Obj;

class Scripter {
public:
    // Views into the line being run, valid while it is.
    using Fields = std::vector<std::string_view>;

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
    // Decimal: leading white space, a sign, digits up to the first other byte;
    // no digits read as 0, and a value beyond int32 is held at its limit.
    static std::int32_t readNumber(std::string_view field);

    std::int32_t scriptFile = 0;
    std::int32_t sleepCount = 0;
    std::unordered_map<std::int32_t, Obj*> objects;

private:
    void keep(std::int32_t id, Obj* sprite);

    // Kept between lines so that reading one allocates nothing.
    std::array<char, 1024> line_{};
    Fields fields_;
};

}  // namespace tx

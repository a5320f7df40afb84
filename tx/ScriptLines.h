#pragma once
// Which line of its file each piece of a script lies on. The platform's line
// reader drops the line breaks and cuts a line longer than its buffer into
// pieces, so a piece that moved the file on by more than its own length, or
// up to its end, ended its line.

#include <cstdint>

namespace tx {

class ScriptLines {
public:
    // A newly opened file: its first piece lies on line 1.
    void restart() { *this = ScriptLines(); }
    // After each read: its result, and the file's position and end after it.
    void advance(int length, std::int64_t position, bool atEnd);

    // The line of the last piece read, 1-based.
    std::int32_t line() const { return line_; }
    // Whether the last piece began its line, and whether it ended it.
    bool startsLine() const { return startsLine_; }
    bool endsLine() const { return endsLine_; }

private:
    std::int32_t line_ = 1;
    std::int32_t next_ = 1;
    std::int64_t position_ = 0;
    bool startsLine_ = true;
    bool endsLine_ = true;
};

}  // namespace tx

#include "tx/ScriptLines.h"

namespace tx {

void ScriptLines::advance(int length, std::int64_t position, bool atEnd) {
    // Nothing read: the end of the file, or a reader that failed.
    if (length < 0) return;
    const std::int64_t moved = position - position_;
    position_ = position;
    line_ = next_;
    startsLine_ = endsLine_;
    endsLine_ = moved > length || atEnd;
    if (endsLine_) ++next_;
}

}  // namespace tx

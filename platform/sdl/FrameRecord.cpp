#include "platform/sdl/FrameRecord.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {
// A crowded frame's worth, so that steady frames never grow the record: a
// screen of typewriter lines grows its texts for many frames.
constexpr std::size_t kCallsUpFront = 1024;
constexpr std::size_t kTextUpFront = 64 * 1024;
}  // namespace

FrameRecord::FrameRecord() {
    for (auto* calls : {&last_, &current_}) calls->reserve(kCallsUpFront);
    for (auto* text : {&lastText_, &currentText_}) text->reserve(kTextUpFront);
}

bool FrameRecord::same(const Call& a, std::string_view aText, const Call& b, std::string_view bText) const {
    // The reals compare as numbers: a NaN never matches, and is drawn each time.
    return a.kind == b.kind && a.state == b.state && a.ints == b.ints && a.reals == b.reals &&
           a.hasText == b.hasText && aText == bText;
}

FrameRecord::Verdict FrameRecord::add(const Call& call, const char* text) {
    Call& kept = current_.emplace_back(call);
    kept.hasText = text != nullptr;
    kept.textAt = static_cast<std::uint32_t>(currentText_.size());
    kept.textSize = text ? static_cast<std::uint32_t>(std::strlen(text)) : 0;
    if (text) currentText_.append(text, kept.textSize);
    if (differs_) return Verdict::Draw;
    const std::size_t place = current_.size() - 1;
    if (!dirty_ && place < last_.size()) {
        const Call& before = last_[place];
        if (same(kept, this->text(kept), before, {lastText_.data() + before.textAt, before.textSize})) {
            kept.result = before.result;
            ++heldCount_;
            return Verdict::Held;
        }
    }
    differs_ = true;
    return Verdict::ReplayThenDraw;
}

void FrameRecord::drawn(std::int32_t result) {
    if (!current_.empty()) current_.back().result = result;
}

bool FrameRecord::settle() {
    if (differs_) return false;
    differs_ = true;
    return heldCount_ > 0;
}

void FrameRecord::endFrame() {
    std::swap(last_, current_);
    std::swap(lastText_, currentText_);
    current_.clear();
    currentText_.clear();
    heldCount_ = 0;
    differs_ = false;
    dirty_ = false;
}

}  // namespace platform

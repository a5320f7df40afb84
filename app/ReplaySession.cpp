#include "app/ReplaySession.h"

#include "platform/Platform.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace tx {

void ReplaySession::start() {
    if (!replayPath_.empty()) input->loadReplay(replayPath_);
    if (recordName_.empty()) return;
    const std::uint64_t counter = platform::current().PerformanceCounter();
    seed_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter ^ (counter >> 32)));
    seedRandom(seed_);
    input->startRecording();
}

void ReplaySession::finish() {
    if (!recordName_.empty()) input->saveReplay(recordName_, seed_, 0, 0, 0, true);
}

}  // namespace tx

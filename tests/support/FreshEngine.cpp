/*
 * Start and end of a case run the same reset, so even state left before the first case is cleared.
 */
#include "tests/support/FreshEngine.h"

#include "platform/Platform.h"
#include "tx/Console.h"

namespace fake {

namespace {

void fresh() {
    freshProcess();
    platform::install(nullptr);
    tx::setConsoleSink(nullptr);
    tx::setErrorSink(nullptr);
}

}  // namespace

void FreshEngine::OnTestStart(const ::testing::TestInfo&) { fresh(); }
void FreshEngine::OnTestEnd(const ::testing::TestInfo&) { fresh(); }

}  // namespace fake

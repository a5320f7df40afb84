/*
 * Ignores SIGPIPE process-wide, so writing to a broken pipe fails with EPIPE.
 */
#include "platform/host/StandardOutput.h"

#include <csignal>

namespace platform {

void outliveStandardOutput() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace platform

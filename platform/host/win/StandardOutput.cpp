// Windows has no broken pipe's signal: a write to a reader gone just fails.

#include "platform/host/StandardOutput.h"

namespace platform {

void outliveStandardOutput() {}

}  // namespace platform

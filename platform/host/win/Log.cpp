/*
 * Gives the log a bare file name, with no folder.
 */
#include "platform/host/Log.h"

namespace platform {

const char* Log::fileName() { return "Log.txt"; }

}  // namespace platform

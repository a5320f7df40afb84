// A page has no working folder a user could look into: no Log.txt.

#include "platform/host/Log.h"

namespace platform {

const char* Log::fileName() { return nullptr; }

}  // namespace platform

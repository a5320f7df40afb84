// Windows sends no hang-up signal: nothing to catch.

#include "platform/host/Hangup.h"

namespace platform {

void Hangup::install() {}
void Hangup::restore() {}
bool Hangup::take() { return false; }

}  // namespace platform

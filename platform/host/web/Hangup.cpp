// A page has no terminal to hang up: it ends when its tab closes, and the
// program with it.

#include "platform/host/Hangup.h"

namespace platform {

void Hangup::install() {}
void Hangup::restore() {}
bool Hangup::take() { return false; }

}  // namespace platform

#include "platform/Platform.h"

#include "platform/null/NullPlatform.h"

namespace platform {

namespace {
NullPlatform idle;
Platform* installed = &idle;
}  // namespace

void install(Platform* backend) { installed = backend ? backend : &idle; }

Platform& current() { return *installed; }

}  // namespace platform

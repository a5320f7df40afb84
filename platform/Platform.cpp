/*
 * Holds the current backend; installing null selects the built-in NullPlatform, so current()
 * always has an object.
 */
#include "platform/Platform.h"

#include "platform/null/NullPlatform.h"

namespace platform {

namespace {
NullPlatform idle;
}  // namespace

Platform* detail::installed = &idle;

void install(Platform* backend) { detail::installed = backend ? backend : &idle; }

}  // namespace platform

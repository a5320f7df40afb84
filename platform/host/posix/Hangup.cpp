/*
 * Catches SIGHUP between install and restore; the handler only sets a flag, which take reads and
 * clears, so one or more hang-ups are reported once.
 */
#include "platform/host/Hangup.h"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t hungUp = 0;
bool installed = false;
struct sigaction previous {};

extern "C" void onHangup(int) { hungUp = 1; }

}  // namespace

void Hangup::install() {
    if (installed) return;
    struct sigaction current {};
    // A hang-up that is already ignored, as under nohup, stays ignored.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onHangup;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGHUP, &action, &previous) != 0) return;
    hungUp = 0;
    installed = true;
}

void Hangup::restore() {
    if (!installed) return;
    sigaction(SIGHUP, &previous, nullptr);
    installed = false;
}

bool Hangup::take() {
    if (!hungUp) return false;
    hungUp = 0;
    return true;
}

}  // namespace platform

/*
 * Keeps the first quit signal in one flag that the run loops can poll, since a handler may do very
 * little itself.
 */
#include "engine/runtime/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace jobsite {
namespace {

volatile std::sig_atomic_t gSignal = 0;

extern "C" void onQuitSignal(int sig) {
    // The default action is put back before raising, so the second signal ends the process instead
    // of coming back here.
    if (gSignal != 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    gSignal = sig;
}

} // namespace

void QuitSignals::install() {
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a write or wait the signal lands in goes on
    for (int sig : {SIGTERM, SIGINT}) {
        ::sigaction(sig, &action, nullptr);
    }
}

bool QuitSignals::received() {
    return gSignal != 0;
}

int QuitSignals::signal() {
    return gSignal;
}

void QuitSignals::clear() {
    gSignal = 0;
}

} // namespace jobsite

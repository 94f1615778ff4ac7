/*
 * Stores a caught SIGINT or SIGTERM in a flag that StopSignal reads between frames, then later
 * re-raises it with its default action so the process dies of it.
 */
#include "stop_signals.h"

#include <signal.h>

#include <cstdlib>
#include <initializer_list>

namespace {

volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int sig) { stopSignal = sig; }

}  // namespace

void CatchStopSignals() {
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction on {};
        on.sa_handler = OnStopSignal;
        sigemptyset(&on.sa_mask);
        sigaction(sig, &on, nullptr);
    }
}

int StopSignal() { return stopSignal; }

void DieOfStopSignal(int sig) {
    // Restoring the default action and unblocking the signal lets raise kill the process; _Exit
    // runs only if it survives.
    signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    std::_Exit(128 + sig);
}

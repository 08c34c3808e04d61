#include "Signals.h"

#include <signal.h>

namespace kapplay {
namespace {

volatile sig_atomic_t received = 0;

void Note(int signal) { received = signal; }

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void CatchEndSignals() {
    struct sigaction action {};
    action.sa_handler = Note;
    // The libraries' own calls go on; the play loop looks at the flag
    // every turn, and its waits are short.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

int EndSignal() { return received; }

void ResendEndSignal() {
    if (received == 0) return;
    signal(received, SIG_DFL);
    raise(received);
}

}  // namespace kapplay

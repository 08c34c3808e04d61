#pragma once

namespace kapplay {

// SIGINT, SIGTERM and SIGHUP (the terminal closed) end the player as its own
// exit does, with everything saved: the handler only notes the signal, and
// the play loop ends on it.
void CatchEndSignals();
// The signal that came, 0 while none did.
int EndSignal();
// Ends the process by the signal that came, as it would have without the
// handler, so that the parent sees why.
void ResendEndSignal();

}  // namespace kapplay

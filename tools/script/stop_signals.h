// SIGINT and SIGTERM end a script run between two frames, so that `timeout` and Ctrl-C stop a
// long run and its state dump is still written.
#pragma once

// Catches SIGINT and SIGTERM, each unless it was ignored when the driver started (a run in
// the background of a shell script keeps ignoring SIGINT, as it should). Called before SDL
// starts: SDL then leaves both to us instead of turning them into quit events, which the
// headless driver never reads.
void CatchStopSignals();

// The signal that asked the run to stop; 0 while none has.
int StopSignal();

// Ends the process as killed by that signal, so whoever started it sees the signal in its
// status (a shell says 128 + its number: 143 for SIGTERM, 130 for SIGINT).
[[noreturn]] void DieOfStopSignal(int sig);

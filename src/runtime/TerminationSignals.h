#pragma once

#include <functional>

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread, so that
// the end of a session or a Ctrl+C quits the application the normal way
// (its will-terminate work runs). The signal handler only writes the signal
// number into a pipe; a socket notifier on the event loop reads it.
namespace TerminationSignals {
// Installs the handlers once; `onSignal` gets the signal number. False when
// the pipe or the handlers could not be set up. Call on the main thread
// after the application object exists.
bool install(std::function<void(int signal)> onSignal);
}  // namespace TerminationSignals

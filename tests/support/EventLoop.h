#pragma once

#include <functional>

// Runs the Qt event loop until `done` answers true or `timeoutMs` passes;
// returns what `done` answered last. The default is a ceiling for a machine
// however slow and busy, not a pace: a test that passes waits only as long
// as the event takes.
bool processEventsUntil(const std::function<bool()>& done, int timeoutMs = 60000);
// Runs the Qt event loop until all that was handed to the main thread before
// the call (queued calls, posted events, MainThread work, in the order they
// came) has run, however long the machine takes, up to `timeoutMs`; false
// when it had not by then, or there is no application to run it.
bool runWhatWasPosted(int timeoutMs = 60000);
// Runs what was handed to the main thread before the call (see
// runWhatWasPosted()), then the Qt event loop for about `ms` milliseconds
// more: a test counts what was posted whatever the machine's pace, and
// what may come later (a stray second answer) has time to show.
void processEventsFor(int ms);

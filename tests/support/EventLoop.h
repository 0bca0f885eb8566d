#pragma once

#include <functional>

// Runs the Qt event loop until `done` answers true or `timeoutMs` passes;
// returns what `done` answered last.
bool processEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Runs the Qt event loop for about `ms` milliseconds.
void processEventsFor(int ms);

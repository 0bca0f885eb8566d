#pragma once

#include <thread>

// Joining a thread from itself throws (EDEADLK) and ends the program. An
// object that owns a thread may lose its last owner on that very thread;
// the thread is then on its way out and is left to end by itself.
namespace ThreadJoin {
// Waits for `thread` to end, or detaches it when called on it. Does nothing
// for a thread that is not joinable.
void joinOrDetachOnItself(std::thread& thread);
}  // namespace ThreadJoin

/*
 * Leaves the thread object no longer joinable, so destroying it cannot terminate the program.
 */
#include "foundation/ThreadJoin.h"

namespace ThreadJoin {

void joinOrDetachOnItself(std::thread& thread) {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
  } else {
    thread.join();
  }
}

}  // namespace ThreadJoin

#pragma once

// Included once per test program, by its main function.
//
// Qt starts every QProcess with clone(CLONE_VM | CLONE_VFORK): the child runs
// in the parent's memory until it executes the program, and the calls it
// makes on the way pass ThreadSanitizer's interceptors, which then update
// the parent thread's own sanitizer state as if that thread had made them.
// The thread leaves in a state that no longer records its locks, and every
// later hand-over it makes looks like a race. Under ThreadSanitizer such a
// clone becomes a fork that the sanitizer knows (it keeps its own state
// consistent in the child), and the pidfd the caller asked for is opened
// on the child.
#if defined(__SANITIZE_THREAD__)
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>

extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) {
  va_list rest;
  va_start(rest, argument);
  int* pidfd = va_arg(rest, int*);
  va_end(rest);
  (void)stack;
  const bool vforkLike = (flags & CLONE_VM) && (flags & CLONE_VFORK);
  if (!vforkLike || (flags & ~(CLONE_VM | CLONE_VFORK | CLONE_PIDFD | 0xff)) != 0) {
    errno = ENOSYS;  // nothing else in the test programs calls clone itself
    return -1;
  }
  const pid_t child = fork();
  if (child == 0) _exit(function(argument));
  if (child > 0 && (flags & CLONE_PIDFD)) *pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  return child;
}
#endif

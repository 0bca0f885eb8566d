#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Runs a program under ptrace and stops it once, right after the first
// system call a test picks has returned, to do something at that very
// moment while the program waits: the worst moment for a race, reached every
// time instead of by chance. Only the program itself is traced, not the
// children it starts.
class SyscallPause {
 public:
  // A system call that has just returned in the traced program.
  struct Call {
    pid_t pid;
    uint64_t number;  // SYS_...
    std::array<uint64_t, 6> arguments;
    int64_t result;  // minus errno on failure
    // The NUL-terminated text at `address` in the program's memory.
    std::string text(uint64_t address) const;
    // The path the program's descriptor `fd` stands for (a folder's, for
    // the *at calls); empty when it cannot be read.
    std::string pathOf(uint64_t fd) const;
  };

  struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
    bool paused = false;  // the chosen call came, and `meanwhile` ran
    std::string failure;  // why the program could not be traced
  };

  // Runs `arguments` (the program's path first, the environment this
  // process's) with `input` (at most a pipe's buffer, 64 KiB) on its
  // standard input and calls `meanwhile` after the first call `pauseAfter`
  // accepts.
  static Outcome run(const std::vector<std::string>& arguments, const std::function<bool(const Call&)>& pauseAfter,
                     const std::function<void()>& meanwhile, const std::string& input = {});
  // Runs `arguments` as run() does, untraced: for a run where nothing
  // needs to stop, which tracing every call would only slow down.
  static Outcome runUntraced(const std::vector<std::string>& arguments, const std::string& input = {});
  // Runs `arguments` as run() does and kills it (SIGKILL) right after the
  // first call `killAfter` accepts, as a crash or the OOM killer would.
  static Outcome runAndKill(const std::vector<std::string>& arguments,
                            const std::function<bool(const Call&)>& killAfter, const std::string& input = {});
  // The same for `work` run in a forked copy of this process (which has
  // only the thread that forks: see runUnprivileged()); its answer is the
  // outcome's output.
  static Outcome runWork(const std::function<std::string()>& work, const std::function<bool(const Call&)>& pauseAfter,
                         const std::function<void()>& meanwhile);
  // Runs `work` as runWork() does and kills it (SIGKILL) right after the
  // first call `killAfter` accepts.
  static Outcome runWorkAndKill(const std::function<std::string()>& work,
                                const std::function<bool(const Call&)>& killAfter);

 private:
  // A run that pauses after the first call its first argument accepts and
  // then calls its second.
  using Traced =
      std::function<Outcome(const std::function<bool(const Call&)>& pauseAfter, const std::function<void()>& meanwhile)>;
  // `traced`, the program killed (SIGKILL) at the pause.
  static Outcome killingAfter(const std::function<bool(const Call&)>& killAfter, const Traced& traced);
  // Runs `inChild` in a forked child with the write end of its output's
  // pipe; traced when `pauseAfter` is given, and only until the pause.
  static Outcome trace(const std::function<void(int outputFd)>& inChild,
                       const std::function<bool(const Call&)>& pauseAfter, const std::function<void()>& meanwhile);
};

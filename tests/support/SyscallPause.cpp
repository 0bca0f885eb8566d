/*
 * Forks a child, follows its system calls with ptrace and runs a callback while the child stands
 * still after a chosen call. The public entry points all end in trace: run hands it a child that
 * execs a program, runWork one that calls a function, and the killing forms wrap these through
 * killingAfter, whose callback sends SIGKILL. A traced child stops itself before its work, so that
 * the parent can set its options first. Parent and child then alternate until the pause, after
 * which the child runs on without stops at its calls.
 */
#include "SyscallPause.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// The traced program's output, read once it has ended.
std::string drained(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t count;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(count));
  return text;
}

}  // namespace

std::string SyscallPause::Call::text(uint64_t address) const {
  std::string text;
  char buffer[256];
  for (;;) {
    iovec local{buffer, sizeof buffer};
    iovec remote{reinterpret_cast<void*>(address + text.size()), sizeof buffer};
    const ssize_t count = ::process_vm_readv(pid, &local, 1, &remote, 1, 0);
    if (count <= 0) return text;
    const size_t end = ::strnlen(buffer, static_cast<size_t>(count));
    text.append(buffer, end);
    // A NUL inside the block ends the text; without one, the next read goes on at address +
    // text.size(). The bound of 65536 keeps memory without a NUL from being read on and on.
    if (end < static_cast<size_t>(count) || text.size() > 65536) return text;
  }
}

std::string SyscallPause::Call::pathOf(uint64_t fd) const {
  char path[PATH_MAX];
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

SyscallPause::Outcome SyscallPause::run(const std::vector<std::string>& arguments,
                                        const std::function<bool(const Call&)>& pauseAfter,
                                        const std::function<void()>& meanwhile, const std::string& input) {
  std::vector<char*> words;
  for (const std::string& argument : arguments) words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);
  // The leak checker of a sanitized build cannot work in a traced program:
  // it would end the run with an error of its own.
  std::vector<std::string> environment;
  bool hadOptions = false;
  for (char** entry = environ; *entry; ++entry) {
    environment.emplace_back(*entry);
    if (environment.back().rfind("ASAN_OPTIONS=", 0) == 0) {
      // Appended last, so that it overrides an earlier detect_leaks in the same variable.
      environment.back() += ":detect_leaks=0";
      hadOptions = true;
    }
  }
  if (!hadOptions) environment.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  // The pointers are taken only now that environment has stopped growing: a later emplace_back
  // could move the strings and leave pointers to their old places.
  std::vector<char*> entries;
  for (std::string& entry : environment) entries.push_back(entry.data());
  entries.push_back(nullptr);
  return trace(
      [&words, &entries, &input](int outputFd) {
        int given[2];
        // The child fills the pipe itself before anything reads from it, so input beyond the
        // pipe's buffer would block here for good. Closing the write end afterwards lets the
        // program see the end of its input.
        if (::pipe(given) != 0 || ::write(given[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
          ::_exit(125);
        ::close(given[1]);
        ::dup2(given[0], 0);
        ::close(given[0]);
        ::dup2(outputFd, 1);
        ::dup2(outputFd, 2);
        ::execve(words[0], words.data(), entries.data());
      },
      pauseAfter, meanwhile);
}

SyscallPause::Outcome SyscallPause::runUntraced(const std::vector<std::string>& arguments, const std::string& input) {
  return run(arguments, nullptr, nullptr, input);
}

SyscallPause::Outcome SyscallPause::runAndKill(const std::vector<std::string>& arguments,
                                               const std::function<bool(const Call&)>& killAfter,
                                               const std::string& input) {
  return killingAfter(killAfter, [&](const std::function<bool(const Call&)>& pauseAfter,
                                     const std::function<void()>& meanwhile) {
    return run(arguments, pauseAfter, meanwhile, input);
  });
}

SyscallPause::Outcome SyscallPause::runWork(const std::function<std::string()>& work,
                                            const std::function<bool(const Call&)>& pauseAfter,
                                            const std::function<void()>& meanwhile) {
  return trace(
      [&work](int outputFd) {
        const std::string answer = work();
        // _exit skips the exit handlers and static destructors that the copy inherited; an
        // incomplete write falls through to the exit code 127 in trace.
        if (::write(outputFd, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size())) ::_exit(0);
      },
      pauseAfter, meanwhile);
}

SyscallPause::Outcome SyscallPause::runWorkAndKill(const std::function<std::string()>& work,
                                                   const std::function<bool(const Call&)>& killAfter) {
  return killingAfter(killAfter, [&](const std::function<bool(const Call&)>& pauseAfter,
                                     const std::function<void()>& meanwhile) {
    return runWork(work, pauseAfter, meanwhile);
  });
}

SyscallPause::Outcome SyscallPause::killingAfter(const std::function<bool(const Call&)>& killAfter,
                                                 const Traced& traced) {
  // Set at each call killAfter is asked about, so at the pause it holds the process whose call was
  // accepted.
  pid_t program = 0;
  return traced(
      [&](const Call& call) {
        program = call.pid;
        return killAfter(call);
      },
      [&] { ::kill(program, SIGKILL); });
}

SyscallPause::Outcome SyscallPause::trace(const std::function<void(int outputFd)>& inChild,
                                          const std::function<bool(const Call&)>& pauseAfter,
                                          const std::function<void()>& meanwhile) {
  Outcome outcome;
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return {-1, {}, false, "pipe failed"};
  const bool traced = static_cast<bool>(pauseAfter);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(output[0]);
    if (traced) {
      if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
      ::raise(SIGSTOP);
    }
    // inChild comes back only on failure, such as an execve that did not succeed, and the child
    // then ends with 127.
    inChild(output[1]);
    ::_exit(127);
  }
  ::close(output[1]);
  int status = 0;
  if (!traced) {
    // Read before waiting: a program that fills the pipe would otherwise block in its write while
    // the parent blocks in waitpid.
    outcome.output = drained(output[0]);
    ::close(output[0]);
    ::waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }
  ::waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) {
    ::close(output[0]);
    return {-1, {}, false, "the program could not be traced"};
  }
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
  // One Call serves the whole loop: the entry stop fills in number and arguments, and the exit
  // stop, which reports the return value but not these, adds result.
  Call call{child, 0, {}, 0};
  int signal = 0;
  for (;;) {
    // Once paused, the rest of the run goes on without a stop at each call.
    const __ptrace_request onwards = outcome.paused ? PTRACE_CONT : PTRACE_SYSCALL;
    if (::ptrace(onwards, child, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(signal))) != 0) break;
    signal = 0;
    if (::waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    // PTRACE_O_TRACESYSGOOD marks system call stops with 0x80: SIGTRAP is 5, so 133 is such a
    // stop, while a plain 5 is an event or a real SIGTRAP.
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      // An event (the exec) passes; a signal is delivered as it would be.
      if (status >> 16 == 0) signal = WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0) continue;
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
      call.number = info.entry.nr;
      for (size_t index = 0; index < 6; ++index) call.arguments[index] = info.entry.args[index];
    } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && !outcome.paused) {
      call.result = info.exit.rval;
      if (pauseAfter(call)) {
        outcome.paused = true;
        meanwhile();
      }
    }
  }
  // After a kill, the ptrace call that resumes the program can fail while status still shows the
  // last stop; waiting here reaps the program and learns how it ended.
  if (!WIFEXITED(status) && !WIFSIGNALED(status)) ::waitpid(child, &status, 0);
  outcome.output = drained(output[0]);
  ::close(output[0]);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

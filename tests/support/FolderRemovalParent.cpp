#include "FolderRemovalParent.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "TestRunId.h"
#include "TestRunLeftovers.h"

namespace {

volatile pid_t testRun = 0;

void passOn(int signal) {
  if (testRun > 0) ::kill(testRun, signal);
}

constexpr int kPassedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The copy's end, once it has ended; the orphans the parent adopted are
// reaped meanwhile as they end.
int waitFor(pid_t child) {
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(-1, &status, 0);
    if (ended == child) return status;
    if (ended < 0 && errno != EINTR) return W_EXITCODE(3, 0);
  }
}

// The end the parent passes on: a successful run that left processes
// running fails.
int withLeftovers(int status, const std::vector<std::string>& processes) {
  if (processes.empty() || !WIFEXITED(status)) return status;
  std::fprintf(stderr, "The test run left %zu process(es) running:\n", processes.size());
  for (const std::string& process : processes) std::fprintf(stderr, "  %s\n", process.c_str());
  return WEXITSTATUS(status) == 0 ? W_EXITCODE(1, 0) : status;
}

[[noreturn]] void endAs(int status) {
  if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
  const int signal = WTERMSIG(status);
  // The copy's crash already wrote its core; this one writes none.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace

void FolderRemovalParent::removeAtTheEnd(std::vector<std::string> folders) {
  const pid_t parent = ::getpid();
  TestRunLeftovers::adoptOrphans();
  const pid_t child = ::fork();
  if (child < 0) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    return;
  }
  if (child == 0) {
    // The copy does not outlive a parent killed outright.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(3);
    return;
  }
  testRun = child;
  struct sigaction passing {};
  passing.sa_handler = passOn;
  sigemptyset(&passing.sa_mask);
  for (const int signal : kPassedSignals) ::sigaction(signal, &passing, nullptr);
  const int status = waitFor(child);
  // Its pid may be given to another process from now on.
  testRun = 0;
  const std::vector<std::string> left =
      TestRunLeftovers::removeAll(TestRunId::current(), TestRunLeftovers::temporaryBases(), WIFEXITED(status));
  for (const std::string& folder : folders) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  endAs(withLeftovers(status, left));
}

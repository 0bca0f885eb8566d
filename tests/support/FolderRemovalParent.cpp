#include "FolderRemovalParent.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

namespace {

volatile pid_t testRun = 0;

void passOn(int signal) {
  if (testRun > 0) ::kill(testRun, signal);
}

constexpr int kPassedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The copy's end, once it has ended.
int waitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return W_EXITCODE(3, 0);
  }
  return status;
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
  const pid_t child = ::fork();
  if (child < 0) return;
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
  for (const std::string& folder : folders) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  endAs(status);
}

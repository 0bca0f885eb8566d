#include "ProgramSessionBus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

pid_t daemonPid = 0;
pid_t ownerPid = 0;

// At exit, only in the process that started it: a forked test child that
// calls exit() leaves the bus to its parent.
void endDaemon() {
  if (daemonPid <= 0 || ::getpid() != ownerPid) return;
  ::kill(daemonPid, SIGTERM);
  while (::waitpid(daemonPid, nullptr, 0) < 0 && errno == EINTR) {
  }
  daemonPid = 0;
}

// The first line the daemon writes on `fd`, its address; empty when it
// ends without one.
std::string readAddress(int fd) {
  std::string address;
  char byte = 0;
  while (true) {
    const ssize_t got = ::read(fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == '\n') break;
    address += byte;
  }
  return address;
}

[[noreturn]] void failWithoutBus(const char* why) {
  std::fprintf(stderr, "No private session bus: %s.\n", why);
  std::exit(1);
}

}  // namespace

void ProgramSessionBus::start(const std::string& folder) {
  if (folder.empty()) failWithoutBus("no folder for its socket could be made");
  const std::string listen = "--address=unix:dir=" + folder;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) failWithoutBus("no pipe for its address");
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) failWithoutBus("dbus-daemon could not be started");
  if (child == 0) {
    // Gone with the program, however it ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(3);
    ::dup2(pipeFds[1], 3);
    const int quiet = ::open("/dev/null", O_RDWR);
    if (quiet >= 0) {
      ::dup2(quiet, STDIN_FILENO);
      ::dup2(quiet, STDOUT_FILENO);
    }
    ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3",
             listen.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  const std::string address = readAddress(pipeFds[0]);
  ::close(pipeFds[0]);
  daemonPid = child;
  ownerPid = parent;
  std::atexit(endDaemon);
  if (address.empty()) {
    endDaemon();
    failWithoutBus("dbus-daemon gave no address");
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

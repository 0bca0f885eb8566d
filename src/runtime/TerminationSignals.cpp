#include "runtime/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace TerminationSignals {
namespace {

int writeEnd = -1;

void handleSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // Nothing else is safe here; a full pipe drops the byte, which is fine
  // because one pending byte is enough to quit.
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
  errno = savedErrno;
}

}  // namespace

bool install(std::function<void(int signal)> onSignal) {
  static bool installed = false;
  QCoreApplication* app = QCoreApplication::instance();
  if (installed || !app) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  writeEnd = fds[1];
  // The application owns the notifier, so it goes when the application does.
  // The pipe stays open: a late signal still has somewhere to write.
  auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, app);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [readEnd = fds[0], onSignal] {
    unsigned char number = 0;
    while (::read(readEnd, &number, 1) == 1) {
      if (onSignal) onSignal(number);
    }
  });
  struct sigaction action {};
  action.sa_handler = handleSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    if (::sigaction(signal, &action, nullptr) != 0) return false;
  }
  installed = true;
  return true;
}

}  // namespace TerminationSignals

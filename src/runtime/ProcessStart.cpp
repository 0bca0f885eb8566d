#include "runtime/ProcessStart.h"

#include <fcntl.h>
#include <unistd.h>

#include <QList>
#include <cerrno>
#include <string>

namespace {

// The start tick is the 22nd field; the fields after the command are
// counted from the state, the 3rd.
constexpr int kStartFieldAfterCommand = 22 - 3;

int readStatLine(pid_t pid, QByteArray& line) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ESRCH : errno;
  char buffer[1024];
  const ssize_t length = ::read(fd, buffer, sizeof buffer);
  const int error = errno;
  ::close(fd);
  // A process that ended between the opening and the read reads as gone.
  if (length < 0) return error == ESRCH ? ESRCH : error;
  line = QByteArray(buffer, length);
  return 0;
}

}  // namespace

int ProcessStart::of(pid_t pid, ProcessStart& start) {
  if (pid <= 0) return ESRCH;
  QByteArray line;
  if (int error = readStatLine(pid, line)) return error;
  // The command sits in parentheses and may hold any byte, ")" and blanks
  // too: it ends at the last ")".
  const qsizetype open = line.indexOf('(');
  const qsizetype close = line.lastIndexOf(')');
  if (open < 0 || close < open) return EPROTO;
  const QList<QByteArray> fields = line.mid(close + 2).split(' ');
  if (fields.size() <= kStartFieldAfterCommand) return EPROTO;
  bool number = false;
  start.ticks = fields[kStartFieldAfterCommand].toULongLong(&number);
  if (!number) return EPROTO;
  start.command = line.mid(open + 1, close - open - 1);
  return 0;
}

ProcessStart ProcessStart::self() {
  ProcessStart start;
  of(::getpid(), start);
  return start;
}

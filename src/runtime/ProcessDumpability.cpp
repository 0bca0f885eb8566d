#include "runtime/ProcessDumpability.h"

#include <sys/prctl.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

// The TracerPid of one thread's status file; -1 when it cannot be read,
// 0 when the thread has ended since it was listed.
pid_t threadTracer(const QString& statusPath) {
  QFile status(statusPath);
  if (!status.open(QIODevice::ReadOnly)) return QFile::exists(statusPath) ? -1 : 0;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
    if (!line.startsWith("TracerPid:")) continue;
    bool number = false;
    const pid_t pid = pid_t(line.mid(10).trimmed().toInt(&number));
    return number ? pid : -1;
  }
  return -1;
}

}  // namespace

namespace ProcessDumpability {

bool forbid() {
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  return !isDumpable();
}

bool isDumpable() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1; }

// A debugger may be attached to any one thread: each is asked. One that
// cannot be read counts as traced, so that nothing relies on an unknown.
pid_t tracer() {
  const QString tasks = QStringLiteral("/proc/self/task");
  const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  if (threads.isEmpty()) return -1;
  for (const QString& thread : threads) {
    const pid_t found = threadTracer(tasks + '/' + thread + QStringLiteral("/status"));
    if (found != 0) return found;
  }
  return 0;
}

}  // namespace ProcessDumpability

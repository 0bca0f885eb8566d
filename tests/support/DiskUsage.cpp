/*
 * Runs du as a child process and takes the number before the first tab of its output as the byte
 * count.
 */
#include "DiskUsage.h"

#include <QProcess>

namespace DiskUsage {

int64_t duBytes(const std::string& folder) {
  QProcess du;
  du.start("du", {"-sxB1", "--", QString::fromStdString(folder)});
  if (!du.waitForFinished(-1) || du.exitCode() != 0) return -1;
  bool read = false;
  const qlonglong bytes = du.readAllStandardOutput().split('\t').value(0).toLongLong(&read);
  return read ? bytes : -1;
}

}  // namespace DiskUsage

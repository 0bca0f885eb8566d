#include "tasks/BSDProcess.h"

#include <QDir>
#include <QFile>

namespace {

// The fields after the command name in /proc/<pid>/stat, counted from the
// state: the start time is the 20th.
constexpr qsizetype kStartTimeField = 19;

// A record from the text of /proc/<pid>/stat. The command name sits in
// parentheses and may hold blanks and parentheses itself, so the fields
// start after the last ')'.
std::optional<BSDProcess::Record> processRecord(pid_t pid, const QByteArray& stat) {
  const qsizetype nameEnd = stat.lastIndexOf(')');
  if (nameEnd < 0) return std::nullopt;
  const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
  if (fields.size() <= kStartTimeField || fields.at(0).size() != 1) return std::nullopt;
  BSDProcess::Record record;
  record.pid = pid;
  record.state = fields.at(0).at(0);
  record.startTime = fields.at(kStartTimeField).toULongLong();
  return record;
}

bool hasEnded(char state) { return state == 'Z' || state == 'X' || state == 'x'; }

}  // namespace

std::optional<QList<BSDProcess::Record>> BSDProcess::allProcesses() { return allProcesses(QStringLiteral("/proc")); }

std::optional<QList<BSDProcess::Record>> BSDProcess::allProcesses(const QString& procRoot) {
  QDir root(procRoot);
  if (!root.exists()) return std::nullopt;
  QList<Record> records;
  for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isNumber = false;
    const pid_t pid = name.toInt(&isNumber);
    if (!isNumber || pid <= 0) continue;
    // A process that ended since the listing has no stat any more.
    QFile stat(root.filePath(name + QStringLiteral("/stat")));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const std::optional<Record> record = processRecord(pid, stat.readAll());
    if (record && !hasEnded(record->state)) records.append(*record);
  }
  return records;
}

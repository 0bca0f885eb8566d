#include "FakeXdgOpen.h"

#include <sys/stat.h>

#include <QFile>
#include <fstream>
#include <stdexcept>

#include "EventLoop.h"

namespace {

QByteArray readAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each argument is written NUL-terminated after the count, so that spaces,
// quotes and line breaks inside one argument stay visible as such. A run's
// record is appended in one write, so a reader never sees half of it.
std::string script(const TempDir& dir, const FakeXdgOpen::Behaviour& behaviour) {
  const std::string interpreter =
      behaviour.kind == FakeXdgOpen::Kind::Unstartable ? "/nonexistent/bash" : "/bin/bash";
  return "#!" + interpreter + "\n" +
         "record=$(mktemp)\n"
         "{ printf '%s\\0' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$record\"\n"
         "cat \"$record\" >> '" +
         dir.file("runs") + "'\n" +
         "rm -f \"$record\"\n"
         "sleep " +
         std::to_string(behaviour.sleepSeconds) + "\n" +
         "echo >> '" + dir.file("ended") + "'\n" +
         "exit " + std::to_string(behaviour.exitCode) + "\n";
}

}  // namespace

FakeXdgOpen::FakeXdgOpen(Behaviour behaviour) : savedPath_(qgetenv("PATH")) {
  dir_.makeDir("bin");
  const QByteArray bin = QByteArray::fromStdString(dir_.file("bin"));
  if (behaviour.kind == Kind::Missing) {
    qputenv("PATH", bin);
    return;
  }
  const std::string program = dir_.file("bin/xdg-open");
  std::ofstream(program) << script(dir_, behaviour);
  if (chmod(program.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + program + " executable");
  qputenv("PATH", bin + ":" + savedPath_);
}

FakeXdgOpen::~FakeXdgOpen() {
  // Runs still going would write into a folder that is about to go.
  waitForEndedRuns(static_cast<int>(runs().size()));
  qputenv("PATH", savedPath_);
}

QList<QStringList> FakeXdgOpen::runs() const {
  const QList<QByteArray> fields = readAll(dir_.file("runs")).split('\0');
  QList<QStringList> runs;
  for (qsizetype index = 0; index + 1 < fields.size();) {
    const int count = fields[index++].toInt();
    QStringList arguments;
    for (int argument = 0; argument < count && index < fields.size(); ++argument) {
      arguments << QString::fromUtf8(fields[index++]);
    }
    runs << arguments;
  }
  return runs;
}

QList<QUrl> FakeXdgOpen::urls() const {
  QList<QUrl> urls;
  for (const QStringList& arguments : runs()) urls << QUrl(arguments.value(0));
  return urls;
}

bool FakeXdgOpen::waitForRuns(int count) const {
  return processEventsUntil([&] { return runs().size() >= count; });
}

bool FakeXdgOpen::waitForEndedRuns(int count) const {
  return processEventsUntil([&] { return endedRuns() >= count; });
}

int FakeXdgOpen::endedRuns() const { return static_cast<int>(readAll(dir_.file("ended")).count('\n')); }

#include "tasks/TaskFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "GoneProcess.h"
#include "TempDir.h"
#include "runtime/ProcessStart.h"

namespace {

// The inode of this process's pid namespace, which a mark starts with.
qulonglong pidNamespaceOfTaskFolders() {
  struct stat status {};
  return ::stat("/proc/self/ns/pid", &status) == 0 ? qulonglong(status.st_ino) : 0;
}

QString taskFolderName(pid_t pid, uint64_t ticks) {
  return QStringLiteral("%1%2-%3-%4-aB3dE9")
      .arg(QLatin1String(TaskFolders::kPrefix))
      .arg(pidNamespaceOfTaskFolders())
      .arg(pid)
      .arg(ticks);
}

// What a start finds in the temporary folder: task folders of processes
// that are gone or live, and things that are no task folder of ours.
TEST(TaskFolders, AStartRemovesTheFoldersOfGoneProcessesAndNothingElse) {
  const GoneProcess gone = GoneProcess::make();
  ProcessStart init;
  ASSERT_EQ(ProcessStart::of(1, init), 0);
  struct Case {
    const char* what;
    QString name;
    // Puts it in `folder` at `path`; `elsewhere` is a folder a link may
    // lead to.
    std::function<void(const QString& path, const QString& elsewhere)> make;
    bool removed;
  };
  const auto folderWithScript = [](const QString& path, const QString&) {
    QDir().mkpath(path + "/deeper");
    QFile(path + "/script.sh").open(QIODevice::WriteOnly);
  };
  const Case cases[] = {
      {"a gone process's folder", taskFolderName(gone.pid, gone.ticks), folderWithScript, true},
      {"this process's folder", QString::fromLatin1(TaskFolders::kPrefix) + "PLACEHOLDER", folderWithScript, false},
      // The same pid and start are the same process, whatever it is called
      // now (a program may rename itself).
      {"a folder of a live process under another name", taskFolderName(1, init.ticks), folderWithScript, false},
      {"another program's folder", QStringLiteral("trevant-other-folder"), folderWithScript, false},
      {"a gone process's name on a link", taskFolderName(gone.pid, gone.ticks + 1),
       [](const QString& path, const QString& elsewhere) { QFile::link(elsewhere, path); }, false},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    TempDir base;
    TempDir elsewhere;
    QFile(elsewhere.qpath() + "/kept").open(QIODevice::WriteOnly);
    const QString name = item.name.endsWith("PLACEHOLDER") ? TaskFolders::freshName() : item.name;
    const QString path = base.qpath() + '/' + name;
    item.make(path, elsewhere.qpath());

    EXPECT_EQ(TaskFolders::sweep(base.qpath()), item.removed ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !item.removed);
    EXPECT_TRUE(QFileInfo::exists(elsewhere.qpath() + "/kept")) << "a link was followed";
  }
}

}  // namespace

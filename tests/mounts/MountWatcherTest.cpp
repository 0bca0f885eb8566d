#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <utility>
#include <vector>

#include "EventLoop.h"
#include "SystemFixture.h"
#include "TempDir.h"
#include "mounts/MountWatcher.h"

namespace {

class RecordingListener : public MountWatcherListener {
 public:
  void mountedVolumesChanged(const QByteArray& mountPoint, bool mounted) override {
    changes.emplace_back(mountPoint, mounted);
  }
  std::vector<std::pair<QByteArray, bool>> changes;
};

using Changes = std::vector<std::pair<QByteArray, bool>>;

TEST(MountWatcher, ReportsVolumesThatCameAndWentOnTheMainThread) {
  TempDir dir;
  SystemFixture fixture(dir);
  fixture.setMountTable(
      "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "2 1 8:17 / /media/u/OLD rw - vfat /dev/sdb1 rw\n");
  auto listener = std::make_shared<RecordingListener>();
  MountWatcher watcher(listener, SystemRoots{fixture.proc(), fixture.sys(), fixture.run()});
  ASSERT_TRUE(watcher.start());

  fixture.setMountTable(
      "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "3 1 0:50 / /run/lock rw - tmpfs tmpfs rw\n"  // the system's own: not reported
      "4 1 8:33 / /media/u/My\\040Disk rw - ext4 /dev/sdc1 rw\n");
  watcher.checkNow();
  EXPECT_TRUE(listener->changes.empty()) << "reports arrive through the main queue";
  ASSERT_TRUE(processEventsUntil([&] { return listener->changes.size() == 2; }));
  EXPECT_EQ(listener->changes, (Changes{{"/media/u/OLD", false}, {"/media/u/My Disk", true}}));

  watcher.checkNow();
  processEventsFor(20);
  EXPECT_EQ(listener->changes.size(), 2u) << "an unchanged table reports nothing";
  watcher.stop();
  EXPECT_FALSE(watcher.isRunning());
}

TEST(MountWatcher, CannotStartWithoutATable) {
  TempDir dir;
  auto listener = std::make_shared<RecordingListener>();
  MountWatcher watcher(listener, SystemRoots{QString::fromStdString(dir.file("none")), {}, {}});
  EXPECT_FALSE(watcher.start());
  EXPECT_FALSE(watcher.isRunning());
}

TEST(MountWatcher, ListenerGoneBeforeTheReportIsNotCalled) {
  TempDir dir;
  SystemFixture fixture(dir);
  fixture.setMountTable("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n");
  auto listener = std::make_shared<RecordingListener>();
  MountWatcher watcher(listener, SystemRoots{fixture.proc(), fixture.sys(), fixture.run()});
  ASSERT_TRUE(watcher.start());
  fixture.setMountTable("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:17 / /mnt/x rw - ext4 /dev/sdb1 rw\n");
  watcher.checkNow();
  listener.reset();
  processEventsFor(20);  // the queued report finds no listener and does nothing
}

// A real mount and unmount in a private mount namespace, seen through the
// kernel's own table of that namespace: the thread wakes on POLLPRI.
TEST(MountWatcher, WakesOnARealMountAndUnmount) {
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty() || !std::filesystem::is_directory("/media")) GTEST_SKIP() << "no unshare or /media";
  QProcess shell;
  shell.start(unshare, {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                        QStringLiteral("/bin/bash"), QStringLiteral("-c"),
                        QStringLiteral("mount -t tmpfs none /media && mkdir /media/trevant-stick && echo ready; "
                                       "read; mount -t tmpfs stick /media/trevant-stick && echo mounted; "
                                       "read; umount /media/trevant-stick && echo unmounted; read")});
  ASSERT_TRUE(shell.waitForStarted());
  auto readLine = [&shell] {
    processEventsUntil([&shell] { return shell.canReadLine() || shell.state() == QProcess::NotRunning; });
    return shell.readLine().trimmed();
  };
  if (readLine() != "ready") {
    shell.kill();
    shell.waitForFinished();
    GTEST_SKIP() << "mount namespaces are not available here";
  }
  // The watcher reads the namespace's table through a stand-in for /proc/self.
  TempDir dir;
  std::filesystem::create_directories(dir.file("proc"));
  std::filesystem::create_directory_symlink("/proc/" + std::to_string(shell.processId()), dir.file("proc/self"));
  auto listener = std::make_shared<RecordingListener>();
  MountWatcher watcher(listener, SystemRoots{QString::fromStdString(dir.file("proc")), {}, {}});
  ASSERT_TRUE(watcher.start());

  shell.write("\n");
  EXPECT_EQ(readLine(), "mounted");
  EXPECT_TRUE(processEventsUntil([&] { return listener->changes.size() == 1; }));
  shell.write("\n");
  EXPECT_EQ(readLine(), "unmounted");
  EXPECT_TRUE(processEventsUntil([&] { return listener->changes.size() == 2; }));
  EXPECT_EQ(listener->changes, (Changes{{"/media/trevant-stick", true}, {"/media/trevant-stick", false}}));
  watcher.stop();
  shell.write("\n");
  shell.waitForFinished();
}

}  // namespace

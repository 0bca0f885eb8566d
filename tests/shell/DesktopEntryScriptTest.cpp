#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "EventLoop.h"
#include "TempDir.h"

namespace {

const QString kScript = QStringLiteral(TREVANT_SOURCE_DIR "/scripts/desktop-entry.sh");
const QString kTemplate = QStringLiteral(TREVANT_SOURCE_DIR "/resources/com.zelvane.trevant.desktop.in");

// The entry ./run writes for `program` and `icon`; empty when the script
// failed.
QByteArray entryFor(const QString& program, const QString& icon) {
  QProcess script;
  script.start(QStringLiteral("/bin/bash"), {kScript, kTemplate, program, icon});
  if (!script.waitForFinished(30000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) return {};
  return script.readAllStandardOutput();
}

QByteArray entryLine(const QByteArray& entry, const QByteArray& key) {
  for (const QByteArray& line : entry.split('\n')) {
    if (line.startsWith(key + '=')) return line.mid(key.size() + 1);
  }
  return {};
}

// The entry of a checkout whose path holds what a shell, sed or the entry's
// own quoting would take for syntax starts that very program, as the
// desktop's launcher (GLib's) reads it, with the file it is given.
TEST(DesktopEntryScript, TheEntryStartsTheProgramWhateverItsPathHolds) {
  const QString gio = QStringLiteral("/usr/bin/gio");
  if (!QFileInfo(gio).isExecutable()) GTEST_SKIP() << "needs gio to launch a desktop entry";
  TempDir dir;
  const QString checkout = dir.qpath() + QStringLiteral("/a|b&c \"q\" $d \\e 'x' `x` ~ *");
  ASSERT_TRUE(QDir().mkpath(checkout));
  const QString program = checkout + QStringLiteral("/trevant");
  const QString started = dir.qpath() + QStringLiteral("/started");
  {
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/bash\nprintf '%s\\n' \"$0\" \"$@\" > \"$TREVANT_TEST_STARTED\"\n");
  }
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString icon = checkout + QStringLiteral("/AppIcon.svg");
  const QByteArray entry = entryFor(program, icon);
  ASSERT_FALSE(entry.isEmpty());
  EXPECT_EQ(entryLine(entry, "Icon"), QFile::encodeName(icon).replace("\\", "\\\\"));
  const QString entryPath = dir.qpath() + QStringLiteral("/com.zelvane.trevant.desktop");
  {
    QFile file(entryPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(entry);
  }

  QProcess launch;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TREVANT_TEST_STARTED"), started);
  launch.setProcessEnvironment(environment);
  launch.setProcessChannelMode(QProcess::ForwardedChannels);
  launch.start(gio, {QStringLiteral("launch"), entryPath, QStringLiteral("/etc/hostname")});
  ASSERT_TRUE(launch.waitForFinished(30000));
  EXPECT_EQ(launch.exitCode(), 0);
  ASSERT_TRUE(processEventsUntil([&] { return QFileInfo(started).size() > 0; }));
  QFile told(started);
  ASSERT_TRUE(told.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(told.readAll()), program + QStringLiteral("\n/etc/hostname\n"));
}

// A "%" is written twice, as the field codes ask (GLib's launcher refuses
// any program path holding one, so this is what the entry's reader sees),
// and a path that no entry can hold is refused.
TEST(DesktopEntryScript, PercentSignsAreDoubledAndLineBreaksRefused) {
  EXPECT_EQ(entryLine(entryFor(QStringLiteral("/opt/100% sure/trevant"), QStringLiteral("/i.svg")), "Exec"),
            "\"/opt/100%% sure/trevant\" %F");
  EXPECT_TRUE(entryFor(QStringLiteral("/opt/two\nlines/trevant"), QStringLiteral("/i.svg")).isEmpty());
}

}  // namespace

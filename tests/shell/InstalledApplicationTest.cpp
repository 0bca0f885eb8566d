#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>

#include "ApplicationUnderTest.h"
#include "EventLoop.h"
#include "TempDir.h"
#include "runtime/HelperPrograms.h"

namespace {

const QStringList kHelpers = {QStringLiteral("osascript"), QStringLiteral("trevant-trash"), QStringLiteral("trevant-remove"),
                              QStringLiteral("open")};

// Runs `cmake --install` of this build into `prefix`, staged under
// `destination` (DESTDIR) when one is given; answers what it said when it
// failed.
QString installInto(const QString& prefix, const QString& destination = QString()) {
  QProcess install;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DESTDIR"));
  if (!destination.isEmpty()) environment.insert(QStringLiteral("DESTDIR"), destination);
  install.setProcessEnvironment(environment);
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(QStringLiteral(TREVANT_CMAKE_COMMAND),
                {QStringLiteral("--install"), QStringLiteral(TREVANT_BUILD_DIR), QStringLiteral("--prefix"), prefix});
  if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
    return QStringLiteral("cmake --install failed: ") + QString::fromLocal8Bit(install.readAll());
  }
  return {};
}

// The desktop entries in the build folder, each with its content.
QMap<QString, QByteArray> desktopEntriesIn(const QString& folder) {
  QMap<QString, QByteArray> entries;
  QDirIterator found(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
  while (found.hasNext()) {
    QFile entry(found.next());
    entries.insert(entry.fileName(), entry.open(QIODevice::ReadOnly) ? entry.readAll() : QByteArray("(unreadable)"));
  }
  return entries;
}

// What desktop-file-validate says of an entry (errors, warnings and hints
// alike); empty when it has nothing to say or is not installed.
QString validatorRemarks(const QString& path) {
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (validator.isEmpty()) return {};
  QProcess validate;
  validate.setProcessChannelMode(QProcess::MergedChannels);
  validate.start(validator, {path});
  if (!validate.waitForFinished(30000)) return QStringLiteral("desktop-file-validate did not finish");
  const QString said = QString::fromLocal8Bit(validate.readAll()).trimmed();
  return validate.exitCode() == 0 ? said : QStringLiteral("exit %1: %2").arg(validate.exitCode()).arg(said);
}

QStringList missingHelpersIn(const QString& folder) {
  QStringList missing;
  for (const QString& name : kHelpers) {
    const QFileInfo helper(folder + u'/' + name);
    if (!helper.isFile() || !helper.isExecutable()) missing << name;
  }
  return missing;
}

// The program finds its helpers from its own folder: in the build folder,
// where ./run starts it, they lie beside it.
TEST(InstalledApplication, TheBuiltProgramFindsItsHelpersBesideIt) {
  const QString programFolder = QFileInfo(QStringLiteral(TREVANT_PROGRAM)).absolutePath();
  const QString helpers = HelperPrograms::folderFor(programFolder);
  EXPECT_EQ(helpers, QStringLiteral(TREVANT_STANDINS_DIR));
  EXPECT_EQ(missingHelpersIn(helpers), QStringList());
}

// Installed into a prefix of the test's own, the program lies in bin, its
// helpers where the program looks for them from there, the desktop entry
// names the installed program and the icon; and the installed program
// scans a folder.
TEST(InstalledApplication, AnInstalledCopyFindsItsHelpersAndScans) {
  TempDir dir;
  const QString prefix = dir.qpath() + QStringLiteral("/prefix");
  ASSERT_EQ(installInto(prefix), QString());

  const QString program = prefix + QStringLiteral("/bin/trevant");
  ASSERT_TRUE(QFileInfo(program).isExecutable());
  const QString helpers = HelperPrograms::folderFor(prefix + QStringLiteral("/bin"));
  EXPECT_EQ(helpers, prefix + QStringLiteral("/libexec/trevant"));
  EXPECT_EQ(missingHelpersIn(helpers), QStringList());
  EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/bin/standins"))) << "the build folder's layout is not installed";

  QFile entry(prefix + QStringLiteral("/share/applications/com.zelvane.trevant.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = entry.readAll().split('\n');
  EXPECT_TRUE(lines.contains("Exec=\"" + QFile::encodeName(program) + "\" %F"));
  EXPECT_TRUE(lines.contains("Icon=com.zelvane.trevant"));
  EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/com.zelvane.trevant.svg")).isFile());

  dir.makeDir("home/config");
  dir.writeFile("scanme/a.bin", 8192);
  const QString folder = QString::fromStdString(dir.file("scanme"));
  QProcess application;
  prepareApplicationUnderTest(application, dir);
  application.start(program, {QStringLiteral("pathToScan:") + folder});
  ASSERT_TRUE(application.waitForStarted(10000));
  const auto recents = [&] {
    QFile settings(QString::fromStdString(dir.file("home/config/Trevant/com.zelvane.trevant.json")));
    if (!settings.open(QIODevice::ReadOnly)) return QStringList();
    return QJsonDocument::fromJson(settings.readAll()).object().value(QStringLiteral("Recents")).toVariant().toStringList();
  };
  EXPECT_TRUE(processEventsUntil([&] { return recents().contains(folder); }));
  ::kill(static_cast<pid_t>(application.processId()), SIGTERM);
  EXPECT_TRUE(application.waitForFinished(15000));
  stopApplicationUnderTest(application);
}

// Installing stages everything under DESTDIR, the desktop entry included,
// naming the program where it will lie once the staged tree is in place; the
// build folder is left as it was (an install by root must not leave files of
// root's there), and the entry passes the desktop's validator without a
// remark.
TEST(InstalledApplication, InstallingWritesTheDesktopEntryOnlyUnderTheStagedPrefix) {
  TempDir dir;
  const QString buildShell = QStringLiteral(TREVANT_BUILD_DIR) + QStringLiteral("/src/shell");
  const QMap<QString, QByteArray> before = desktopEntriesIn(buildShell);
  const QString stage = dir.qpath() + QStringLiteral("/stage");
  const QString prefix = QStringLiteral("/opt/trevant-staged");
  ASSERT_EQ(installInto(prefix, stage), QString());

  EXPECT_EQ(desktopEntriesIn(buildShell), before);
  EXPECT_FALSE(QFileInfo::exists(prefix)) << "DESTDIR was not honoured";
  const QString entryPath = stage + prefix + QStringLiteral("/share/applications/com.zelvane.trevant.desktop");
  QFile entry(entryPath);
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = entry.readAll().split('\n');
  EXPECT_TRUE(lines.contains("Exec=\"" + QFile::encodeName(prefix) + "/bin/trevant\" %F"));
  EXPECT_EQ(entry.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup), QFile::ReadOther);
  EXPECT_EQ(validatorRemarks(entryPath), QString());

  QFile manifest(QStringLiteral(TREVANT_BUILD_DIR) + QStringLiteral("/install_manifest.txt"));
  ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
  // As CMake lists every file: where it lies once the staged tree is in place.
  const QString installedPath = prefix + QStringLiteral("/share/applications/com.zelvane.trevant.desktop");
  EXPECT_TRUE(manifest.readAll().split('\n').contains(QFile::encodeName(installedPath)))
      << "the entry is not listed among the installed files";
}

}  // namespace

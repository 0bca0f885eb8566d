/*
 * Looks at the disk on each call, build layout first, and keeps nothing between calls.
 */
#include "runtime/HelperPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "runtime/BuildInfo.h"

QString HelperPrograms::folder() { return folderFor(QCoreApplication::applicationDirPath()); }

QString HelperPrograms::folderFor(const QString& executableFolder) {
  const QString beside = executableFolder + u'/' + QLatin1String(BuildInfo::kHelpersBesideBuiltProgram);
  if (QFileInfo(beside).isDir()) return beside;
  // The installed folder is returned without a check that it exists; cleanPath folds ".." as text
  // only.
  return QDir::cleanPath(executableFolder + u'/' + QLatin1String(BuildInfo::kHelpersFromInstalledProgram));
}

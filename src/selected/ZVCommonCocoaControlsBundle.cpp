/*
 * Looks for the bundle's folder in the compiled-in resources, then beside the executable, and
 * opens one StringsBundle on it for the whole process.
 */
#include "selected/ZVCommonCocoaControlsBundle.h"

#include <QCoreApplication>
#include <QDir>

QString ZVCommonCocoaControlsBundle::path() {
  static const QString found = [] {
    const QString name = QString::fromLatin1(kBundleName);
    QStringList candidates{QStringLiteral(":/") + name};
    // applicationDirPath() needs the application object; without one only the resource path is
    // tried.
    if (QCoreApplication::instance()) candidates << QCoreApplication::applicationDirPath() + u'/' + name;
    for (const QString& candidate : candidates) {
      if (QDir(candidate).exists()) return candidate;
    }
    qFatal("unable to find bundle named ZVCommonCocoaControls_ZVCommonCocoaControls");
    return QString();
  }();
  return found;
}

const StringsBundle& ZVCommonCocoaControlsBundle::shared() {
  static const StringsBundle bundle(path());
  return bundle;
}

/*
 * Finds the running application's address and derives its name and icon from its information
 * entries. main() combines the entries of Bundle::main() with the address from mainBundleURL();
 * appName() and icon() then work from that stored pair, each with a fallback when its entry is
 * unusable.
 */
#include "accessview/ApplicationBundle.h"

#include "desktop/UserFolders.h"
#include "files/FileDisplayName.h"
#include "foundation/Bundle.h"
#include "runtime/BuildInfo.h"
#include "uikit/ResourceImages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
const QString kNameKey = QStringLiteral("CFBundleName");
const QString kIconKey = QStringLiteral("CFBundleIconFile");
}  // namespace

ApplicationBundle::ApplicationBundle(QUrl bundleURL, QVariantMap infoDictionary)
    : bundleURL_(std::move(bundleURL)), infoDictionary_(std::move(infoDictionary)) {}

ApplicationBundle ApplicationBundle::main() {
  QVariantMap info = Bundle::main().infoDictionary();
  // insert() replaces an icon entry already present, so icon() asks for AppIcon first.
  info.insert(kIconKey, QStringLiteral("AppIcon"));
  return ApplicationBundle(mainBundleURL(), info);
}

QUrl ApplicationBundle::mainBundleURL() {
  const QString entry = UserFolders::applications() + QLatin1Char('/') +
                        QString::fromUtf8(BuildInfo::kBundleIdentifier) + QStringLiteral(".desktop");
  // A folder or a dangling link by this name fails isFile(), and the executable is used.
  if (QFileInfo(entry).isFile()) return QUrl::fromLocalFile(entry);
  return QUrl::fromLocalFile(QCoreApplication::applicationFilePath());
}

QString ApplicationBundle::appName() const {
  const QVariant name = infoDictionary_.value(kNameKey);
  if (name.typeId() == QMetaType::QString) return name.toString();
  return FileDisplayName::displayNameAtPath(bundleURL_.toLocalFile());
}

QIcon ApplicationBundle::icon() const {
  const QVariant iconName = infoDictionary_.value(kIconKey);
  if (iconName.typeId() == QMetaType::QString) {
    // A name that yields a null icon falls through to the generic one.
    const QIcon icon = ResourceImages::imageNamed(iconName.toString());
    if (!icon.isNull()) return icon;
  }
  return ResourceImages::imageNamed(QStringLiteral("GenericApplicationIcon"));
}

#include "shell/SidebarRootIcons.h"

#include <QAbstractFileIconProvider>
#include <QFile>
#include <QFileInfo>

#include "uikit/ResourceImages.h"

QString SidebarRootIcons::volumeIconName(RootIconKind kind) {
  switch (kind) {
    case RootIconKind::networkDisk:
      return QStringLiteral("networkDisk");
    case RootIconKind::diskImage:
      return QStringLiteral("diskImg");
    case RootIconKind::externalDisk:
      return QStringLiteral("extDisk");
    case RootIconKind::opticalDisk:
      return QStringLiteral("optDisk");
    case RootIconKind::hardDisk:
      return QStringLiteral("hardDisk");
    default:
      return QString();
  }
}

QIcon SidebarRootIcons::namedIcon(const QString& name, bool active) {
  if (active) {
    QIcon activeIcon = ResourceImages::imageNamed(name + QLatin1String("_active"));
    if (!activeIcon.isNull()) return activeIcon;
  }
  return ResourceImages::imageNamed(name);
}

QIcon SidebarRootIcons::provideIconWithActive(const VolumeFolderProtocol& entry, bool active) const {
  const RootIconKind kind = entry.iconKind();
  switch (kind) {
    case RootIconKind::none:
      return QIcon();
    case RootIconKind::folder: {
      // The desktop's folder icon, or our own where the desktop has no theme.
      const QIcon desktop = QAbstractFileIconProvider().icon(QAbstractFileIconProvider::Folder);
      return desktop.isNull() ? namedIcon(QStringLiteral("folder"), active) : desktop;
    }
    case RootIconKind::desktopIconOfPath:
      return QAbstractFileIconProvider().icon(QFileInfo(QFile::decodeName(entry.getFullPath())));
    default:
      return namedIcon(volumeIconName(kind), active);
  }
}

/*
 * Picks the icon a sidebar entry shows, starting from the kind the entry reports. Folders and
 * desktop-icon entries are resolved from their path, while the device kinds are turned into an
 * image name first and then looked up, with a preference for the selected-row variant. The
 * functions keep no state, so each call looks the icon up afresh.
 */
#include "shell/SidebarRootIcons.h"

#include <QAbstractFileIconProvider>
#include <QFile>
#include <QFileInfo>

#include "lists/FolderIconsManager.h"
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
    // For "extDisk" on a selected row this tries "extDisk_active"; when that image is missing, the
    // plain "extDisk" below is used instead of a blank.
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
    case RootIconKind::folder:
      return FolderIconsManager::getIconForPath(QFile::decodeName(entry.getFullPath()), active);
    case RootIconKind::desktopIconOfPath:
      // The desktop's icon has no selected form here, so `active` has no effect on this kind.
      return QAbstractFileIconProvider().icon(QFileInfo(QFile::decodeName(entry.getFullPath())));
    default:
      return namedIcon(volumeIconName(kind), active);
  }
}

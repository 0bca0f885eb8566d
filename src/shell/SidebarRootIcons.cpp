#include "shell/SidebarRootIcons.h"

#include <QAbstractFileIconProvider>
#include <QFileInfo>

#include "scan/FolderItem.h"
#include "scan/VolumeItem.h"
#include "uikit/ResourceImages.h"

QString SidebarRootIcons::volumeIconName(const QString& deviceProtocol, int mediaClass) {
  if (deviceProtocol.isNull()) return QStringLiteral("networkDisk");
  if (deviceProtocol == QLatin1String("Virtual Interface")) return QStringLiteral("diskImg");
  if (deviceProtocol == QLatin1String("USB")) return QStringLiteral("extDisk");
  if (deviceProtocol == QLatin1String("SATA") && (mediaClass == 1 || mediaClass == 2)) {
    return QStringLiteral("optDisk");
  }
  return QStringLiteral("hardDisk");
}

QIcon SidebarRootIcons::namedIcon(const QString& name, bool active) {
  if (active) {
    QIcon activeIcon = ResourceImages::imageNamed(name + QLatin1String("_active"));
    if (!activeIcon.isNull()) return activeIcon;
  }
  return ResourceImages::imageNamed(name);
}

QIcon SidebarRootIcons::provideIconWithActive(const TopLevelItem& entry, bool active) {
  if (const auto* volume = dynamic_cast<const VolumeItem*>(&entry)) {
    return namedIcon(volumeIconName(volume->DADeviceProtocol(), volume->getMediaClass()), active);
  }
  const QString path = entry.getPath();
  if (dynamic_cast<const FolderItem*>(&entry)) {
    // The desktop's folder icon, or our own where the desktop has no theme.
    const QIcon desktop = QAbstractFileIconProvider().icon(QAbstractFileIconProvider::Folder);
    return desktop.isNull() ? namedIcon(QStringLiteral("folder"), active) : desktop;
  }
  if (path.isEmpty()) return QIcon();
  return QAbstractFileIconProvider().icon(QFileInfo(path));
}

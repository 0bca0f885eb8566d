#pragma once

#include <QIcon>
#include <QString>

#include "scan/VolumeFolderProtocol.h"

// Icons of the sidebar's entries, from the kind the model answers: a
// volume's named image for its kind of device, a folder's from
// FolderIconsManager, anything else the desktop's icon of its path. Each
// image has a plain and an "_active" form (selected row).
class SidebarRootIcons {
 public:
  // The image name for a kind of volume; empty for any other kind.
  static QString volumeIconName(RootIconKind kind);
  // The named image, its "_active" form when asked and present.
  static QIcon namedIcon(const QString& name, bool active);

  // `active` asks for the look of a selected row.
  QIcon provideIconWithActive(const VolumeFolderProtocol& entry, bool active) const;
};

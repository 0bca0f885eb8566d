#pragma once

#include <QIcon>
#include <QString>

#include "scan/SidebarIconProvider.h"

// Icons of the sidebar's entries: a volume's from the kind of device it sits
// on, a folder's from the folder icons, anything else the desktop's icon of
// its path. Each image has a plain and an "_active" form (selected row).
class SidebarRootIcons : public SidebarIconProvider {
 public:
  // The image name for a volume: a null protocol (none known) is a network
  // share; media class 1 and 2 are CD and DVD media. Exact, case-sensitive.
  static QString volumeIconName(const QString& deviceProtocol, int mediaClass);
  // The named image, its "_active" form when asked and present.
  static QIcon namedIcon(const QString& name, bool active);

  QIcon provideIconWithActive(const TopLevelItem& entry, bool active) override;
};

#pragma once

#include <QIcon>

class TopLevelItem;

// The main window gives the sidebar entries their icons: a volume's from its
// kind of device, a folder's from the folder icons. Held weakly.
class SidebarIconProvider {
 public:
  virtual ~SidebarIconProvider() = default;
  // `active` asks for the look of a selected row.
  virtual QIcon provideIconWithActive(const TopLevelItem& entry, bool active) = 0;
};

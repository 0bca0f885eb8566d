#pragma once

#include <QIcon>
#include <QString>
#include <functional>

// Our own images for the well-known folders (Applications, Documents,
// Desktop, Music, Downloads, Movies or Videos, Pictures, the home folder),
// with an "_active" variant for a selected sidebar row. Any other folder
// gets "other_folder", and the desktop's icon when even that is missing.
class FolderIconsManager {
 public:
  // The image name for `path`, by its last component (exactly, case
  // sensitive), else "home_folder" for the home folder (links resolved),
  // else "other_folder".
  static QString imageNameForPath(const QString& path);
  static QIcon getIconForPath(const QString& path, bool active = false);

  // Where the home folder is; the user's home unless set (tests), and again
  // when set to none.
  static void setHomeDirectoryProvider(std::function<QString()> provider);
};

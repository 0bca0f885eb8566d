#pragma once

#include <QString>

#include "scan/FolderItemsController.h"

// The favourite folders, stored under "FFolders". The home folder is always
// among them.
class FFoldersController : public FolderItemsController {
 public:
  // The folders the defaults are made of.
  struct StandardFolders {
    QString home;  // the user's home folder
    QString applications;  // the user's own ~/Applications
    QString downloads;  // the user's XDG download folder
    static StandardFolders system();
  };

  explicit FFoldersController(StandardFolders folders = StandardFolders::system());

  // ~/Applications, home, Downloads and ~/Dropbox, each when it exists.
  void initFolderListByDefault() override;
  // Loads "FFolders" and, when something was stored, appends the home folder
  // if it is missing.
  bool initFromPreferences() override;
  bool saveToPreferences() override;
  bool isFolderFavorite(const QByteArray& path) const { return static_cast<bool>(getFolderItemByPath(path)); }

 private:
  StandardFolders folders_;
};

/*
 * Fills the inherited folder list from a set of standard folders or from the stored preferences,
 * and saves it under the same key it is loaded from. The standard paths come in through the
 * constructor, so the defaults can be built on other locations, and they are turned into file-name
 * bytes before they reach the list.
 */
#include "scan/FFoldersController.h"

#include <QFile>

#include "desktop/UserFolders.h"
#include "foundation/PathsGenerator.h"

namespace {
const QString kFavoritesKey = QStringLiteral("FFolders");
}

FFoldersController::StandardFolders FFoldersController::StandardFolders::system() {
  StandardFolders folders;
  folders.home = PathsGenerator::GetInstance().getHomeDirectory();
  folders.applications = folders.home + QStringLiteral("/Applications");
  folders.downloads = UserFolders::downloads();
  return folders;
}

FFoldersController::FFoldersController(StandardFolders folders) : folders_(std::move(folders)) {}

void FFoldersController::initFolderListByDefault() {
  // Entries are made only for folders that exist, so a missing one is skipped.
  const QString dropbox = folders_.home + QStringLiteral("/Dropbox");
  for (const QString& path : {folders_.applications, folders_.home, folders_.downloads, dropbox}) {
    if (!path.isEmpty()) addFolderToList(QFile::encodeName(path), false);
  }
}

bool FFoldersController::initFromPreferences() {
  const bool loaded = initListFromPreferences(kFavoritesKey);
  // When nothing was loaded, home is not added here either.
  if (loaded) addFolderToList(QFile::encodeName(folders_.home), true);
  return loaded;
}

bool FFoldersController::saveToPreferences() { return saveListToPreferences(kFavoritesKey); }

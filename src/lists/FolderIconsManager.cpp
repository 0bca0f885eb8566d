/*
 * Picks a folder's icon in two steps: the path is turned into an image name, then the name into an
 * icon, with fallbacks when an image is missing. The home folder comes from a replaceable provider
 * function shared by the whole process.
 */
#include "lists/FolderIconsManager.h"

#include "files/FileStatus.h"
#include "foundation/PathsGenerator.h"
#include "foundation/StringPaths.h"
#include "lists/WorkspaceIcons.h"
#include "uikit/ResourceImages.h"

#include <utility>

namespace {

// Searched in this order. "Videos" is the desktop's name for what the
// design calls Movies.
constexpr std::pair<const char*, const char*> kFolderImages[] = {
    {"Applications", "applications_folder"},
    {"Documents", "documents_folder"},
    {"Desktop", "desktop_folder"},
    {"Music", "music_folder"},
    {"Downloads", "downloads_folder"},
    {"Movies", "movies_folder"},
    {"Videos", "movies_folder"},
    {"Pictures", "pictures_folder"},
};

const QString kOtherFolder = QStringLiteral("other_folder");

QString userHomeDirectory() { return PathsGenerator::GetInstance().getHomeDirectory(); }

// A static inside the function is built on first use, so the provider is ready even for a caller
// that runs during static initialization.
std::function<QString()>& homeDirectoryProvider() {
  static std::function<QString()> provider = userHomeDirectory;
  return provider;
}

}  // namespace

void FolderIconsManager::setHomeDirectoryProvider(std::function<QString()> provider) {
  // An empty function puts the default back, so imageNameForPath can call the provider without
  // checking it.
  homeDirectoryProvider() = provider ? std::move(provider) : userHomeDirectory;
}

QString FolderIconsManager::imageNameForPath(const QString& path) {
  const QString name = StringPaths::lastPathComponent(path);
  for (const auto& [component, image] : kFolderImages) {
    if (name == QLatin1String(component)) return QString::fromLatin1(image);
  }
  // The home folder is compared only after the names fail: a home folder that is itself called
  // "Music" gets "music_folder".
  const QString home = homeDirectoryProvider()();
  if (!home.isEmpty() && FileStatus::resolvingSymlinks(path) == FileStatus::resolvingSymlinks(home)) {
    return QStringLiteral("home_folder");
  }
  return kOtherFolder;
}

QIcon FolderIconsManager::getIconForPath(const QString& path, bool active) {
  const QString image = imageNameForPath(path);
  // A selected Music row tries "music_folder_active", then "music_folder", then the desktop's
  // icon. For "other_folder" no active variant is looked up.
  if (active && image != kOtherFolder) {
    const QIcon activeIcon = ResourceImages::imageNamed(image + QLatin1String("_active"));
    if (!activeIcon.isNull()) return activeIcon;
  }
  const QIcon plain = ResourceImages::imageNamed(image);
  if (!plain.isNull()) return plain;
  return WorkspaceIcons::iconForFile(path);
}

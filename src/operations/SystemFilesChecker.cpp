#include "operations/SystemFilesChecker.h"

#include <QFile>

#include "foundation/PathsGenerator.h"
#include "platform/FileStatus.h"
#include "platform/FolderListing.h"
#include "platform/MountInfo.h"
#include "platform/PathBytes.h"
#include "platform/XdgUserDirs.h"

const std::vector<QByteArray>& SystemFilesChecker::rootEntries() {
  static const std::vector<QByteArray> entries = {
      "bin", "boot", "dev", "etc", "home", "lib", "lib32", "lib64", "libx32", "lost+found", "media",
      "mnt", "opt", "proc", "root", "run", "sbin", "srv", "sys", "tmp", "usr", "var"};
  return entries;
}

const std::vector<QByteArray>& SystemFilesChecker::homeEntries() {
  static const std::vector<QByteArray> entries = {".config", ".local", ".local/share/Trash"};
  return entries;
}

SystemFilesChecker::SystemFilesChecker(const Sources& sources) { buildSystemPathsSet(sources); }

const SystemFilesChecker& SystemFilesChecker::shared() {
  static const SystemFilesChecker checker(systemSources());
  return checker;
}

SystemFilesChecker::Sources SystemFilesChecker::systemSources() {
  Sources sources;
  for (const MountEntry& mount : MountInfo::visibleMounts(MountInfo::read(SystemRoots{}))) {
    if (mount.mountPoint != "/") sources.volumeRoots.push_back(mount.mountPoint);
  }
  const PathsGenerator& paths = PathsGenerator::GetInstance();
  sources.ownHome = QFile::encodeName(paths.getHomeDirectory());
  sources.ownConfigFolder = QFile::encodeName(paths.buildUserConfigDirectory());
  sources.homesParent = PathBytes::parentPath(sources.ownHome);
  return sources;
}

bool SystemFilesChecker::isSystemFile(const QByteArray& path) { return shared().contains(path); }

// "/" gets every standard folder, whether or not it exists; every other
// volume its lost+found; each home its folders that exist as folders.
void SystemFilesChecker::buildSystemPathsSet(const Sources& sources) {
  for (const QByteArray& entry : rootEntries()) systemPathsSet_.insert(PathBytes::joined("/", entry));
  for (const QByteArray& root : sources.volumeRoots) systemPathsSet_.insert(PathBytes::joined(root, "lost+found"));
  if (sources.homesParent.isEmpty()) return;
  for (const QByteArray& name : FolderListing::names(sources.homesParent)) addHome(PathBytes::joined(sources.homesParent, name), sources);
}

void SystemFilesChecker::addHome(const QByteArray& home, const Sources& sources) {
  if (!FileStatus::isFolderItself(home)) return;
  const bool own = !sources.ownConfigFolder.isEmpty() && home == sources.ownHome;
  const QByteArray config = own ? sources.ownConfigFolder : PathBytes::joined(home, ".config");
  std::vector<QByteArray> candidates = XdgUserDirs::folders(home, XdgUserDirs::fileText(config));
  for (const QByteArray& entry : homeEntries()) candidates.push_back(PathBytes::joined(home, entry));
  for (const QByteArray& path : candidates) {
    if (FileStatus::isFolderItself(path)) systemPathsSet_.insert(path);
  }
}

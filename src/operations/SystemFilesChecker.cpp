/*
 * Collects protected paths into one set of byte strings and answers by looking a path up in it.
 * The first use of shared() gathers the mounts and homes through systemSources(), and the
 * constructor then fills the set, which nothing changes afterwards. Folders of "/" and each
 * lost+found are entered by name alone, while paths inside homes must be folders on disk at that
 * moment.
 */
#include "operations/SystemFilesChecker.h"

#include <QFile>
#include <map>

#include "desktop/UserDatabase.h"
#include "desktop/XdgUserDirs.h"
#include "files/FileStatus.h"
#include "files/FolderListing.h"
#include "foundation/PathsGenerator.h"
#include "mounts/MountInfo.h"
#include "runtime/PathBytes.h"

const std::vector<QByteArray>& SystemFilesChecker::rootEntries() {
  static const std::vector<QByteArray> entries = {
      "bin", "boot", "dev", "etc", "home", "lib", "lib32", "lib64", "libx32", "lost+found", "media",
      "mnt", "opt", "proc", "root", "run", "sbin", "srv", "sys", "tmp", "usr", "var"};
  return entries;
}

const std::vector<QByteArray>& SystemFilesChecker::homeEntries() {
  // Lookup is exact, so ".local" does not cover what lies below it; the nested Trash path needs an
  // entry of its own.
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
    // The root volume is left out because rootEntries() already gives "/" its lost+found.
    if (mount.mountPoint != "/") sources.volumeRoots.push_back(mount.mountPoint);
  }
  const PathsGenerator& paths = PathsGenerator::GetInstance();
  sources.ownHome = QFile::encodeName(paths.getHomeDirectory());
  sources.ownConfigFolder = QFile::encodeName(paths.buildUserConfigDirectory());
  sources.homesParent = homesParentFor(sources.ownHome, [] {
    std::vector<QByteArray> homes;
    for (const QString& home : UserDatabase::peoplesHomeFolderPaths()) homes.push_back(QFile::encodeName(home));
    return homes;
  });
  return sources;
}

QByteArray SystemFilesChecker::homesParentFor(const QByteArray& ownHome,
                                              const std::function<std::vector<QByteArray>()>& peoplesHomes) {
  const QByteArray ownParent = PathBytes::parentPath(ownHome);
  if (ownParent != "/") return ownParent;
  QByteArray best;
  std::map<QByteArray, int> counts;
  for (const QByteArray& home : peoplesHomes()) {
    const QByteArray parent = PathBytes::parentPath(home);
    if (parent == "/" || !parent.startsWith('/')) continue;
    const int count = ++counts[parent];
    // Only a strictly higher count replaces the leader, so on a tie the parent that reached the
    // count first stays. With homes /home/a, /srv/b and /srv/c, /home leads at 1, /srv draws level
    // without replacing it, then wins with 2.
    if (best.isEmpty() || count > counts[best]) best = parent;
  }
  return best;
}

bool SystemFilesChecker::isSystemFile(const QByteArray& path) { return shared().contains(path); }

// "/" gets every standard folder, whether or not it exists; every other
// volume its lost+found; each home its folders that exist as folders.
void SystemFilesChecker::buildSystemPathsSet(const Sources& sources) {
  for (const QByteArray& entry : rootEntries()) systemPathsSet_.insert(PathBytes::joined("/", entry));
  for (const QByteArray& root : sources.volumeRoots) systemPathsSet_.insert(PathBytes::joined(root, "lost+found"));
  // Added by itself because it may lie outside the homes' parent. When it lies inside, the loop
  // below adds it again, which changes nothing in a set.
  if (!sources.ownHome.isEmpty() && sources.ownHome != "/") addHome(sources.ownHome, sources);
  if (sources.homesParent.isEmpty()) return;
  for (const QByteArray& name : FolderListing::names(sources.homesParent)) addHome(PathBytes::joined(sources.homesParent, name), sources);
}

void SystemFilesChecker::addHome(const QByteArray& home, const Sources& sources) {
  if (!FileStatus::isFolderItself(home)) return;
  // The comparison is by exact bytes, so the user's home gets the same configuration folder
  // whether it comes from ownHome or from the listing.
  const bool own = !sources.ownConfigFolder.isEmpty() && home == sources.ownHome;
  const QByteArray config = own ? sources.ownConfigFolder : PathBytes::joined(home, ".config");
  std::vector<QByteArray> candidates = XdgUserDirs::folders(home, XdgUserDirs::fileText(config));
  for (const QByteArray& entry : homeEntries()) candidates.push_back(PathBytes::joined(home, entry));
  for (const QByteArray& path : candidates) {
    // Configured user folders and the fixed entries pass the same test, so a name in the
    // configuration with no folder behind it locks nothing.
    if (FileStatus::isFolderItself(path)) systemPathsSet_.insert(path);
  }
}

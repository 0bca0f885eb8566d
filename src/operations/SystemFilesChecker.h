#pragma once

#include <QByteArray>
#include <QSet>
#include <functional>
#include <vector>

// Knows the system's own places, which the lists lock against removal: the
// top-level folders of "/", the lost+found folder of every volume, and in
// every home the desktop's user folders and the folders that hold the
// user's settings, programs' data and Trash; the homes are the folders in
// the homes' parent and the user's own, wherever it is. The set is built
// once; a
// volume mounted or a home made later is covered from the next run on.
class SystemFilesChecker {
 public:
  // Where the set is built from.
  struct Sources {
    // Mount points of the volumes other than "/".
    std::vector<QByteArray> volumeRoots;
    // The folder that holds the homes (see homesParentFor).
    QByteArray homesParent;
    // The user's own home and its configuration folder ($XDG_CONFIG_HOME),
    // which names that home's user folders; every other home names its own
    // in its ".config".
    QByteArray ownHome;
    QByteArray ownConfigFolder;
  };

  // The folders of "/" that the file-system hierarchy standard names, and
  // what every home keeps of its own beside its user folders.
  static const std::vector<QByteArray>& rootEntries();
  static const std::vector<QByteArray>& homeEntries();

  explicit SystemFilesChecker(const Sources& sources);

  // The one checker of this run, made on first use from the mounted volumes
  // and the user's home folder; safe to reach from any thread.
  static const SystemFilesChecker& shared();
  static Sources systemSources();
  // The folder that holds the homes: the parent of the user's own home,
  // unless that is "/" (root's /root), whose entries are no homes; then the
  // parent most of `peoplesHomes` share (the user database's), other than
  // "/"; empty when there is none. The database is read only then.
  static QByteArray homesParentFor(const QByteArray& ownHome,
                                   const std::function<std::vector<QByteArray>()>& peoplesHomes);

  // Whether `path` is exactly one of the protected paths: no normalisation,
  // so a trailing "/" or a "." component does not match.
  static bool isSystemFile(const QByteArray& path);
  bool contains(const QByteArray& path) const { return systemPathsSet_.contains(path); }
  const QSet<QByteArray>& systemPathsSet() const { return systemPathsSet_; }

 private:
  void buildSystemPathsSet(const Sources& sources);
  void addHome(const QByteArray& home, const Sources& sources);

  QSet<QByteArray> systemPathsSet_;
};

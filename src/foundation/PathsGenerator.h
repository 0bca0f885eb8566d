#pragma once

#include <QString>
#include <functional>

#include "desktop/XdgUserDirs.h"

// The user's standard folders, worked out once and read-only afterwards.
// On Linux: the home folder is the session's (UserFolders::home: $HOME,
// else the user database's); the Trash is the
// freedesktop one in the data folder, found by the same rule as the Trash
// layer's (UserFolders::homeTrashOf); Application Support is the data
// folder ($XDG_DATA_HOME), Caches $XDG_CACHE_HOME; Downloads, Desktop,
// Documents and Music are the user's XDG folders, read from user-dirs.dirs
// in the configuration folder ($XDG_CONFIG_HOME); Applications is
// ~/Applications; Library is ~/.local. There is no mail attachments folder.
class PathsGenerator {
 public:
  // Where the standard folders are looked up (the running system unless a
  // test gives its own).
  struct Environment {
    QString homeDirectory;
    QString userName;
    QString appName;
    std::function<QString(const char* variable)> variable;
    static Environment system();
  };

  static const PathsGenerator& GetInstance();
  explicit PathsGenerator(const Environment& environment);

  const QString& getHomeDirectory() const { return m_sHomeDirectory; }
  const QString& buildTrashDirectory() const { return m_sUserTrashDirectory; }
  // The configuration folder ($XDG_CONFIG_HOME, else ~/.config).
  const QString& buildUserConfigDirectory() const { return m_sUserConfigDirectory; }
  const QString& buildUserApplicationsDirectory() const { return m_sUserApplicationDirectory; }
  const QString& buildUserDownloadsDirectory() const { return m_sUserDownloadsDirectory; }
  const QString& buildUserDesktopDirectory() const { return m_sUserDesktopDirectory; }
  const QString& buildUserDocumentsDirectory() const { return m_sUserDocumentsDirectory; }
  const QString& buildUserLibraryDirectory() const { return m_sUserLibraryDirectory; }
  const QString& buildUserApplicationSupportDirectory() const { return m_sUserApplicationSupportDirectory; }
  const QString& buildUserCacheDirectory() const { return m_sUserCacheDirectory; }
  const QString& buildUserPreferencePanesDirectory() const { return m_sUserPreferencePanesDirectory; }
  const QString& buildItunesRootDirectory() const { return m_sUserITunesRootDirectory; }
  // Empty: Linux has no mail attachments folder of the system's own.
  const QString& buildUserMailDownloads() const { return m_sUserMailDownloads; }
  const QString& userName() const { return _userName; }
  static QString getCurrentDiskDirectory() { return QStringLiteral("/"); }
  static QString backupsFolderName() { return QStringLiteral("Backups.backupdb"); }

  bool pathInTrash(const QString& path) const;
  QString expandTildeInPath(const QString& path) const;
  // The application's own folder in the data folder; null without a name.
  QString buildApplicationFolderPathInApplicationSupport() const;
  // That folder joined with `name`, created with its missing parents; null
  // when it could not be created.
  QString buildFolderInApplicationSupportWithName(const QString& name) const;

  static QString findUserName();
  static QString findHomeDirectory();

 private:
  QString userDirectory(const QByteArray& userDirsText, XdgUserDirs::Folder which) const;

  QString _userName;
  QString m_sHomeDirectory;
  QString m_sUserApplicationDirectory;
  QString m_sUserDownloadsDirectory;
  QString m_sUserDesktopDirectory;
  QString m_sUserDocumentsDirectory;
  QString m_sUserLibraryDirectory;
  QString m_sUserTrashDirectory;
  QString m_sUserConfigDirectory;
  QString m_sUserApplicationSupportDirectory;
  QString m_sUserPreferencePanesDirectory;
  QString m_sUserITunesRootDirectory;
  QString m_sUserCacheDirectory;
  QString m_sUserMailDownloads;
  QString appName_;
};

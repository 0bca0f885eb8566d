#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "foundation/TaskResult.h"

// The file-manager additions of the task runner: existence tests that do not
// follow symbolic links, fresh temporary paths, and the private folders the
// tasks write their scripts into.
class TempFileManager {
 public:
  // A number drawn uniformly below `upperBound` (which is above 0).
  using RandomSource = std::function<quint32(quint32 upperBound)>;

  static constexpr const char* kRandomAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static constexpr qint64 kFirstNameLength = 10;

  TempFileManager(QString temporaryFolder, RandomSource random);

  // The folder of the running user's session ($XDG_RUNTIME_DIR, private to
  // the user) and the system's random numbers.
  static const TempFileManager& standard();
  // $XDG_RUNTIME_DIR when set, else the system's temporary folder.
  static QString defaultTemporaryFolder();
  static RandomSource systemRandom();

  const QString& temporaryFolder() const { return temporaryFolder_; }

  // Whether an item is at `path`; a symbolic link counts even when its target
  // is missing. A null or empty path is not.
  static bool fileExistsWithoutTraversingSymbolicLinkAtPath(const QString& path);
  // The same; `isDirectory` (when given) tells whether the item is a folder,
  // following a symbolic link, and is false for a link that leads nowhere.
  static bool fileExistsWithoutTraversingSymbolicLinkAtPath(const QString& path, bool* isDirectory);
  static bool isFileAtPathSymbolicLink(const QString& path);

  // A path in the temporary folder that names no item yet: a random name of
  // 10 characters, one more on each name already taken, with ".<ext>" added
  // when an extension is given. Nothing is created.
  QString getTempFilePathWithExt(const std::optional<QString>& ext) const;
  QString randomStringWithLength(qint64 length) const;
  QString randomStringWithLength(qint64 length, const QString& alphabet) const;

  // A new folder at a fresh temporary path, mode 0700. Only that one folder
  // is made; where an item appears at the drawn path first, a new path is
  // drawn, so a folder or link someone else prepared is never used. Answers
  // the folder's path, or the error that stopped it.
  TaskResult<QString> makePrivateTempFolder() const;
  // The same with names drawn by `drawName` (one new name each call).
  TaskResult<QString> makePrivateTempFolder(const std::function<QString()>& drawName) const;

 private:
  QString temporaryFolder_;
  RandomSource random_;
};

/*
 * Finds unused names in one temporary folder and makes private folders there. Names come from the
 * random source given to the constructor, which lets a caller replace the system one. A name is
 * drawn, checked against the file system and drawn again, longer, while it is taken; making a
 * folder adds a second round of attempts for names taken in between.
 */
#include "tasks/TempFileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "files/FileStatus.h"
#include "files/PrivateFolder.h"
#include "tasks/FileSystemError.h"

namespace {

// Names drawn while something keeps appearing at them first. Each draw is one
// character longer, so only a broken random source gets this far.
constexpr int kPrivateFolderAttempts = 100;

}  // namespace

TempFileManager::TempFileManager(QString temporaryFolder, RandomSource random)
    : temporaryFolder_(std::move(temporaryFolder)), random_(std::move(random)) {}

const TempFileManager& TempFileManager::standard() {
  // Built once, on first use, so a later change to XDG_RUNTIME_DIR has no effect on it.
  static const TempFileManager manager(defaultTemporaryFolder(), systemRandom());
  return manager;
}

QString TempFileManager::defaultTemporaryFolder() {
  const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

TempFileManager::RandomSource TempFileManager::systemRandom() {
  return [](quint32 upperBound) { return QRandomGenerator::system()->bounded(upperBound); };
}

bool TempFileManager::fileExistsWithoutTraversingSymbolicLinkAtPath(const QString& path) {
  return !path.isEmpty() && FileStatus::exists(path);
}

bool TempFileManager::fileExistsWithoutTraversingSymbolicLinkAtPath(const QString& path, bool* isDirectory) {
  const bool exists = fileExistsWithoutTraversingSymbolicLinkAtPath(path);
  if (isDirectory) *isDirectory = exists && FileStatus::isFolder(QFile::encodeName(path));
  return exists;
}

bool TempFileManager::isFileAtPathSymbolicLink(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isSymLink();
}

// Creates nothing: the path was free when checked, no more than that. Each taken name makes the
// next one a character longer, so the loop does not keep drawing from a crowded set.
QString TempFileManager::getTempFilePathWithExt(const std::optional<QString>& ext) const {
  qint64 length = kFirstNameLength;
  QString path;
  do {
    QString name = randomStringWithLength(length);
    if (ext && !ext->isEmpty()) name += '.' + *ext;
    path = temporaryFolder_ + '/' + name;
    ++length;
  } while (fileExistsWithoutTraversingSymbolicLinkAtPath(path));
  return path;
}

QString TempFileManager::randomStringWithLength(qint64 length) const {
  return randomStringWithLength(length, QString::fromLatin1(kRandomAlphabet));
}

QString TempFileManager::randomStringWithLength(qint64 length, const QString& alphabet) const {
  QString text;
  // An empty alphabet would leave no valid index to draw. Otherwise the random source must answer
  // below the bound it is given.
  if (alphabet.isEmpty()) return text;
  for (qint64 index = 0; index < length; ++index)
    text.append(alphabet.at(random_(static_cast<quint32>(alphabet.size()))));
  return text;
}

TaskResult<QString> TempFileManager::makePrivateTempFolder() const {
  // Cuts the folder and its slash off, because the overload puts them back: with "/tmp", mid(5)
  // turns "/tmp/abc" into "abc".
  return makePrivateTempFolder([this] { return getTempFilePathWithExt(std::nullopt).mid(temporaryFolder_.size() + 1); });
}

TaskResult<QString> TempFileManager::makePrivateTempFolder(const std::function<QString()>& drawName) const {
  QString path;
  for (int attempt = 0; attempt < kPrivateFolderAttempts; ++attempt) {
    path = temporaryFolder_ + '/' + drawName();
    const int failure = PrivateFolder::make(QFile::encodeName(path));
    if (failure == 0) return TaskResult<QString>::succeeded(path);
    // Only a name already taken is worth another draw; other errors, such as a folder that cannot
    // be written to, end the attempts at once.
    if (failure != EEXIST) return TaskResult<QString>::failed(FileSystemError::fromErrno(failure, path));
  }
  return TaskResult<QString>::failed(FileSystemError::fromErrno(EEXIST, path));
}

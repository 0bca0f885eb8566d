#include "shell/ScanRequestCheck.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "files/FileStatus.h"
#include "runtime/PathBytes.h"

namespace ScanRequestCheck {

namespace {

// The path under the current folder when it is relative.
QByteArray absolutePath(const QByteArray& path) {
  return PathBytes::absoluteUnder(path, QFile::encodeName(QDir::currentPath()));
}

// QDir's lexical clean-up on the bytes themselves: as Latin-1 each byte is
// one character, so a name that is not UTF-8 comes back whole.
QByteArray cleanPath(const QByteArray& path) { return QDir::cleanPath(QString::fromLatin1(path)).toLatin1(); }

}  // namespace

std::optional<QByteArray> existingFolder(const QByteArray& path) {
  if (path.isEmpty() || !FileStatus::isFolder(path)) return std::nullopt;
  return cleanPath(absolutePath(path));
}

std::optional<QString> whyNotAFolder(const QByteArray& path) {
  if (path.isEmpty()) return QStringLiteral("no folder was named");
  switch (const int error = FileStatus::notAFolderError(path)) {
    case 0:
      return std::nullopt;
    case ENOENT:
      return QStringLiteral("it does not exist");
    case ENOTDIR:
      return QStringLiteral("it is not a folder");
    default:
      return QString::fromLocal8Bit(std::strerror(error)).toLower();
  }
}

std::optional<QVariantMap> acceptedScanRequest(const QVariantMap& userInfo, QMetaType::Type pathType) {
  const QString key = QString::fromLatin1(kPathToScan);
  const auto found = userInfo.constFind(key);
  if (found == userInfo.constEnd()) return userInfo;
  if (found->typeId() != pathType) return std::nullopt;
  const bool text = pathType == QMetaType::QString;
  const QByteArray path = text ? QFile::encodeName(found->toString()) : found->toByteArray();
  if (!existingFolder(path)) return std::nullopt;
  // Passed on as written: the receiver tells the home folder from "home/"
  // by the exact text. Only a relative path is put under the current folder.
  if (path.startsWith('/')) return userInfo;
  QVariantMap accepted = userInfo;
  const QByteArray absolute = absolutePath(path);
  accepted.insert(key, text ? QVariant(QFile::decodeName(absolute)) : QVariant(absolute));
  return accepted;
}

}  // namespace ScanRequestCheck

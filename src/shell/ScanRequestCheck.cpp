#include "shell/ScanRequestCheck.h"

#include <QDir>
#include <QFileInfo>

namespace ScanRequestCheck {

std::optional<QString> existingFolder(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const QFileInfo info(path);
  if (!info.isDir()) return std::nullopt;
  return QDir::cleanPath(info.absoluteFilePath());
}

std::optional<QVariantMap> acceptedScanRequest(const QVariantMap& userInfo) {
  const QString key = QString::fromLatin1(kPathToScan);
  const auto found = userInfo.constFind(key);
  if (found == userInfo.constEnd()) return userInfo;
  if (found->typeId() != QMetaType::QString) return std::nullopt;
  const QString path = found->toString();
  if (!existingFolder(path)) return std::nullopt;
  // Passed on as written: the receiver tells the home folder from "home/"
  // by the exact text. Only a relative path is put under the current folder.
  if (QDir::isAbsolutePath(path)) return userInfo;
  QVariantMap accepted = userInfo;
  accepted.insert(key, QDir::current().absoluteFilePath(path));
  return accepted;
}

}  // namespace ScanRequestCheck

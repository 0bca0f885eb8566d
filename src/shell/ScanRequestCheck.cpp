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
  const std::optional<QString> folder = existingFolder(found->toString());
  if (!folder) return std::nullopt;
  QVariantMap accepted = userInfo;
  accepted.insert(key, *folder);
  return accepted;
}

}  // namespace ScanRequestCheck

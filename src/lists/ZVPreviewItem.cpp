#include "lists/ZVPreviewItem.h"

#include "foundation/StringPaths.h"
#include "lists/WorkspaceIcons.h"
#include "platform/FileDisplayName.h"
#include "scan/FileSystemItem.h"

#include <QFile>

namespace ZVPreviewItem {
namespace {

QString decodedFullPath(const FileSystemItem& item) { return QFile::decodeName(item.fullPath()); }

}  // namespace

QUrl previewItemURL(const FileSystemItem& item) { return QUrl::fromLocalFile(decodedFullPath(item)); }

PreviewType previewType(const FileSystemItem& item) {
  if (item.isCloudStored()) return PreviewType::typeIcon;
  const QString extension = StringPaths::pathExtension(previewItemURL(item).toLocalFile());
  if (extension == QLatin1String("zip") || extension == QLatin1String("vdi")) return PreviewType::typeIcon;
  return PreviewType::quickLook;
}

QString displayName(const FileSystemItem& item) { return displayNameAccordingToStorageType(item); }

int64_t itemSize(const FileSystemItem& item) { return item.gettotalsize(); }

bool isDirectory(const FileSystemItem& item) { return item.isDir() && !item.isPack(); }

QString displayNameAccordingToStorageType(const FileSystemItem& item) {
  if (item.isCloudStored()) return QFile::decodeName(item.name());
  return FileDisplayName::displayNameAtPath(decodedFullPath(item));
}

QIcon getFileIconAccordingToStorageType(const FileSystemItem& item) {
  const QString path = decodedFullPath(item);
  if (item.isCloudStored()) return WorkspaceIcons::iconForFileType(StringPaths::pathExtension(path));
  if (isDirectory(item)) return WorkspaceIcons::folderIcon();
  return WorkspaceIcons::iconForFileName(FileDisplayName::lastPathComponent(path));
}

}  // namespace ZVPreviewItem

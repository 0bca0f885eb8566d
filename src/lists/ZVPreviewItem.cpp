/*
 * Answers questions about one item of the tree, with cloud storage deciding most of them. A
 * cloud-stored item is described from its name and extension alone, while the name of any other
 * comes from a lookup of its path. The icon is chosen in two steps: iconTypeFileName() gives a
 * name or none, and getFileIconAccordingToStorageType() turns that into a type icon or the folder
 * icon.
 */
#include "lists/ZVPreviewItem.h"

#include "files/FileDisplayName.h"
#include "foundation/StringPaths.h"
#include "lists/WorkspaceIcons.h"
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

// A package counts as a file here, so its icon is looked up by its name and not taken from the
// folder.
bool isDirectory(const FileSystemItem& item) { return item.isDir() && !item.isPack(); }

QString displayNameAccordingToStorageType(const FileSystemItem& item) {
  if (item.isCloudStored()) return QFile::decodeName(item.name());
  return FileDisplayName::displayNameAtPath(decodedFullPath(item));
}

std::optional<QString> iconTypeFileName(const FileSystemItem& item) {
  // Asked before the folder test, so a cloud-stored folder gets a type icon too. Without an
  // extension the result holds an empty name, which leads to a generic file's icon; that differs
  // from no value, which means the folder icon.
  if (item.isCloudStored()) {
    const QString extension = StringPaths::pathExtension(decodedFullPath(item));
    return extension.isEmpty() ? QString() : QStringLiteral("file.") + extension;
  }
  if (isDirectory(item)) return std::nullopt;
  return FileDisplayName::lastPathComponent(decodedFullPath(item));
}

QIcon getFileIconAccordingToStorageType(const FileSystemItem& item) {
  const std::optional<QString> name = iconTypeFileName(item);
  return name ? WorkspaceIcons::iconForFileName(*name) : WorkspaceIcons::folderIcon();
}

}  // namespace ZVPreviewItem

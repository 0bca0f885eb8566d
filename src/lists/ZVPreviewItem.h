#pragma once

#include "lists/PreviewType.h"

#include <QIcon>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>

class FileSystemItem;

// What the preview and the lists read of an item of the scanned tree: its
// file address, how it may be previewed, and its name and icon by its kind of
// storage. Computed on each call; nothing is kept.
namespace ZVPreviewItem {

QUrl previewItemURL(const FileSystemItem& item);
// A cloud-stored item and the types Quick Look must not open ("zip" and
// "vdi", exactly) show only their type's icon; everything else a preview.
PreviewType previewType(const FileSystemItem& item);
QString displayName(const FileSystemItem& item);
// The item's total size (a folder's contents summed).
int64_t itemSize(const FileSystemItem& item);
// A folder that is not a package.
bool isDirectory(const FileSystemItem& item);

// A cloud-stored item's plain name; the desktop's name of its path otherwise.
QString displayNameAccordingToStorageType(const FileSystemItem& item);
// A cloud-stored item's type icon by its extension; otherwise the icon of
// what it is, told from the tree (folder) and its name (type), never from
// its content.
QIcon getFileIconAccordingToStorageType(const FileSystemItem& item);
// The file name whose type gives that icon ("file.zip" for a cloud-stored
// item's extension); none for a folder, which has the folder icon.
std::optional<QString> iconTypeFileName(const FileSystemItem& item);

}  // namespace ZVPreviewItem

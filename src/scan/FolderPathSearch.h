#pragma once

#include <QByteArray>
#include <vector>

class FileSystemItem;
class FolderSystemItem;

// Finding nodes of a scanned tree by absolute path (raw bytes, names compared
// exactly), and creating the folders a path needs. The contents of a package
// are not nodes, so nothing inside a package is ever found.
namespace FolderPathSearch {

// The folder itself when its full path is `path`; else, when `path` lies
// inside it, the node at `path`; else null.
FileSystemItem* getItemByFilePath(FolderSystemItem* folder, const QByteArray& path);
// Asks one node whether it is, or leads to, the node at components[offset..].
// Answers true to end the search; `resItem` then holds the node found, or
// null when the path runs into a file or a package.
bool findItemByPathComponents(FileSystemItem* node, const std::vector<QByteArray>& components, size_t offset,
                              FileSystemItem** resItem);

// Like getItemByFilePath for a folder, except that folders missing from the
// tree are created on the way (empty, time code 1) and the deepest returned.
FolderSystemItem* getFolderItemByFolderPath(FolderSystemItem* folder, const QByteArray& path);
bool findFolderItemByPathComponents(FileSystemItem* node, const std::vector<QByteArray>& components, size_t offset,
                                    FolderSystemItem** resItem);
// Creates one attached folder per component from `offset` on, each under the
// one before (the first under `folder`), and returns the deepest; null when
// `offset` is past the last component.
FolderSystemItem* createFolderItemByComponents(FolderSystemItem* folder, const std::vector<QByteArray>& components,
                                               size_t offset);

}  // namespace FolderPathSearch

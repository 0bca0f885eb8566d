#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <vector>

class FileSystemItem;

// What a file context menu asks of the list that owns it. A list without an
// answer gives none, which the menu tells apart from an empty answer.
class FileContextMenuContollerListener {
 public:
  virtual ~FileContextMenuContollerListener() = default;

  // The tree items of the rows the menu acts on.
  virtual std::optional<std::vector<FileSystemItem*>> fileContextMenuControllerGetSelectedItems() = 0;
  // The one item Quick Look shows, or null.
  virtual FileSystemItem* fileContextMenuControllerGetLastSelectedItem() = 0;
  // The full paths of the rows the menu acts on, rows without a tree item
  // included.
  virtual std::optional<QList<QByteArray>> fileContextMenuControllerGetSelectedItemsPaths() = 0;
  // The path Quick Look shows when there is no item.
  virtual std::optional<QByteArray> fileContextMenuControllerGetPathForLastSelectedItem() = 0;
  // The user chose Go to Folder.
  virtual void fileContextMenuControllerWantsToOpenFolder() = 0;
  virtual void fileContextMenuControllerWillOpenMenu() = 0;
  // Whether the menu may have items now.
  virtual bool fileContextMenuControllerCanOpenMenu() = 0;
};

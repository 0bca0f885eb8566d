#pragma once

#include <vector>

#include "scan/ItemRef.h"

class BiggestFilesController;
class DiagramFolderBrowser;
class FileSystemItem;
class RadialController;

// The selection and the hovered row pushed by the file lists beside the
// diagram, and the side panel's live resize, during which the marks hide.
// Part of the diagram's controller.
class ListSelectionPush {
 public:
  explicit ListSelectionPush(RadialController& diagram) : diagram_(diagram) {}
  ListSelectionPush(const ListSelectionPush&) = delete;
  ListSelectionPush& operator=(const ListSelectionPush&) = delete;

  // Replaces the selected sectors by those of `items`; ignored unless the
  // caller is the list on screen (the folder browser under segment 0, the
  // biggest files under segment 1).
  void selectItems(const std::vector<FileSystemItem*>& items, const DiagramFolderBrowser* fromController);
  void selectItems(const std::vector<FileSystemItem*>& items, const BiggestFilesController* fromController);
  // A list's hovered row (null for none): its sector becomes the pointed
  // one, with the hover panel at it. Only remembered during a resize.
  void setHiliteOnRadial(FileSystemItem* item);
  // Points at the hovered row again, if there is one.
  void replayHilite();
  const ItemRef& highlightedFileSystemItem() const { return highlightedFileSystemItem_; }
  void hideSelectionDuringLiveResize();
  void showSelectionAfterLiveResize();
  bool isLiveResizing() const { return isLiveResizing_; }

 private:
  void selectListItems(const std::vector<FileSystemItem*>& items);
  bool isSegmentOnScreen(int segment) const;
  void retryHiliteLater();

  RadialController& diagram_;
  ItemRef highlightedFileSystemItem_;
  bool isLiveResizing_ = false;
};

/*
 * Holds what a window needs to show a scanned root again: its path, the opened path, the selected
 * and active items and the first visible rows. Setters copy their argument into a member, and
 * getters return references to those members, so a reference taken earlier shows the new value
 * after a later set; copy it to keep the old one.
 */
#pragma once

#include "lists/VolumeStateObject.h"

// The view state of one scanned root, kept in memory for the process.
class VolumeState : public VolumeStateObject {
 public:
  // A state that shows the root itself, with nothing opened or selected.
  explicit VolumeState(QByteArray rootPath) : rootPath_(std::move(rootPath)) {}

  const QByteArray& rootPath() const override { return rootPath_; }
  void setRootPath(const QByteArray& path) override { rootPath_ = path; }
  const std::optional<QByteArray>& longestPath() const override { return longestPath_; }
  void setLongestPath(const std::optional<QByteArray>& path) { longestPath_ = path; }
  const std::vector<ItemRef>& selectedFiles() const override { return selectedFiles_; }
  void setSelectedFiles(const std::vector<ItemRef>& items) { selectedFiles_ = items; }
  const ItemRef& activeItem() const override { return activeItem_; }
  void setActiveItem(const ItemRef& item) override { activeItem_ = item; }
  void saveWithLongestPath(const std::optional<QByteArray>& longestPath,
                           const std::vector<ItemRef>& selectedItems) override {
    // Path and selection are replaced together; the active item, the first visible rows and the
    // root path stay as they were.
    setLongestPath(longestPath);
    setSelectedFiles(selectedItems);
  }
  const std::vector<QByteArray>& firstVisibleRows() const override { return firstVisibleRows_; }
  void setFirstVisibleRows(const std::vector<QByteArray>& paths) override { firstVisibleRows_ = paths; }

 private:
  QByteArray rootPath_;
  std::optional<QByteArray> longestPath_;
  std::vector<ItemRef> selectedFiles_;
  std::vector<QByteArray> firstVisibleRows_;
  ItemRef activeItem_;
};

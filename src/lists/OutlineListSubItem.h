#pragma once

#include <functional>
#include <optional>

#include "lists/OutlineListItem.h"

// The row of one tree item. Its icon and name are looked up the first time
// a visible row asks and then kept for the row's life, so the refreshes of
// a scan cost one size read per row. The path is read from the tree when
// asked: a stored path per row would cost a copy of every path of a large
// folder.
class OutlineListSubItem : public OutlineListItem {
 public:
  // How rows are named and pictured, for whoever wants other icons or
  // names. Without it a row shows its raw name decoded and the shared
  // icon store's icon of its item.
  struct Presentation {
    std::function<QIcon(const FileSystemItem&)> icon;
    std::function<QIcon(const QByteArray& path)> iconForPath;
    std::function<QString(const FileSystemItem&)> displayName;
  };
  static void setPresentation(Presentation presentation);

  explicit OutlineListSubItem(FileSystemItem* item);

  FileSystemItem* systemItem() const override { return item_; }
  bool isFolder() const override { return isFolder_; }
  bool isHidden() const override { return isHidden_; }
  QByteArray path() const override;
  QIcon icon() override;
  QString name() override;
  int64_t size() const override { return size_; }
  SelectionAvailabilityType selectionAvailability() const override;
  bool isCollected() const override;
  void setCollected(bool collected) override;
  void updateSize() override;

 private:
  FileSystemItem* item_;
  int64_t size_ = 0;
  bool isFolder_ = false;
  bool isHidden_ = false;
  std::optional<QIcon> iconByPath_;
  std::optional<QString> displayName_;
};

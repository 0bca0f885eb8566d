#pragma once

#include <vector>

class FileSystemItem;
class QWidget;

// The preview panel beside a list, as the list drives it: its view, which
// the list places and removes, and the items to show in the order the user
// picked them. The panel owns its view.
class SelectionPreview {
 public:
  virtual ~SelectionPreview() = default;
  virtual QWidget* view() = 0;
  virtual void configureWithItems(const std::vector<FileSystemItem*>& items) = 0;
};

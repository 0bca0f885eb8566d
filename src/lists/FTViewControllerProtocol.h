#pragma once

#include <vector>

class BiggestTableView;

// What a file table asks of the controller that owns it.
class FTViewControllerProtocol {
 public:
  virtual ~FTViewControllerProtocol() = default;
  // The rows of a drag were dropped on the Trash; true when something was
  // sent there.
  virtual bool removeByDraggedImageInFTView(BiggestTableView& table, const std::vector<int>& draggedRows) = 0;
  // The row under the pointer changed.
  virtual void setHiliteOnRadial(BiggestTableView& table) = 0;
};

#pragma once

class TableViewHighlightController;

// Told by a hover tracker of every change of the row under the pointer.
class TableViewHighlightControllerDelegate {
 public:
  virtual ~TableViewHighlightControllerDelegate() = default;
  // `row` is the new hover row, -1 for none.
  virtual void tableViewHighlightController(TableViewHighlightController& controller, int row) = 0;
};

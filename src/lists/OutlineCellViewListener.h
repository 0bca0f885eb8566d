#pragma once

class OutlineFileCellView;

// What a folder column does for its row cells. The cell's item() is the
// row concerned.
class OutlineCellViewListener {
 public:
  virtual ~OutlineCellViewListener() = default;
  // The user switched the checkbox; `checked` is its new state.
  virtual void outlineCellView(OutlineFileCellView& cell, bool checked) = 0;
  virtual void outlineCellViewWantsDoubleAction(OutlineFileCellView& cell) = 0;
  virtual void outlineCellViewWantsToScanFolder(OutlineFileCellView& cell) = 0;
};

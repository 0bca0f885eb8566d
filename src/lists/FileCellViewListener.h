#pragma once

class FileCellView;

// Told when the user switches the collect checkbox of a biggest-files row.
class FileCellViewListener {
 public:
  virtual ~FileCellViewListener() = default;
  virtual void fileCellView(FileCellView& cell, bool didChangeSelection) = 0;
};

#pragma once

// Told, on the main thread, that a selection summary it follows changed.
class SelectionInfoListener {
 public:
  virtual ~SelectionInfoListener() = default;
  virtual void onSelectionInfoChanged() = 0;
};

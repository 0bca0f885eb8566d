#pragma once

#include <cstdint>
#include <functional>

#include "scan/ItemRef.h"

class SpecialSystemItem;

// One change of a purgeable entry's size, handed from the cleaner to the
// diagram: the entry, its size when this was made and the size it ends at,
// and an action the diagram runs once it has shown the change.
class RecoveryResultObject {
 public:
  // Reads the start size from the entry (its total now).
  RecoveryResultObject(SpecialSystemItem* item, int64_t endSize, std::function<void()> completion);

  SpecialSystemItem* item() const;
  int64_t endSize() const { return endSize_; }
  int64_t startSize() const { return startSize_; }
  const std::function<void()>& completion() const { return completion_; }

  // Moves the entry's size `progress` (0 to 1) of the way from the start to
  // the end size and passes the change up its parents' totals. Main thread.
  void updateSizeWith(double progress);

 private:
  ItemRef item_;
  int64_t endSize_;
  int64_t startSize_;
  std::function<void()> completion_;
};

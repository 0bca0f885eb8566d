#pragma once

#include "foundation/KWBSelectionInfo.h"

// A plain selection summary: stored values, no notifications.
class BaseSelectionInfo : public KWBSelectionInfo {
 public:
  int64_t selectedCount() const override { return selectedCount_; }
  void setSelectedCount(int64_t count) { selectedCount_ = count; }
  int64_t selectedSize() const override { return selectedSize_; }
  void setSelectedSize(int64_t bytes) { selectedSize_ = bytes; }
  KWBSelectionInfoMode mode() const override { return mode_; }
  void setMode(KWBSelectionInfoMode mode) { mode_ = mode; }
  // Made anew on every call, from the table's text for the current count.
  QString countMetrix() const override;

 private:
  int64_t selectedCount_ = 0;
  int64_t selectedSize_ = 0;
  KWBSelectionInfoMode mode_ = KWBSelectionInfoMode::countAndSize;
};

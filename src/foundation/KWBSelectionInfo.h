#pragma once

#include <QString>
#include <cstdint>

#include "foundation/KWBSelectionInfoMode.h"

// A summary of selected items, as a footer shows it.
class KWBSelectionInfo {
 public:
  virtual ~KWBSelectionInfo() = default;
  virtual KWBSelectionInfoMode mode() const = 0;
  virtual int64_t selectedCount() const = 0;
  // The count's label ("Item", "Items").
  virtual QString countMetrix() const = 0;
  virtual int64_t selectedSize() const = 0;
};

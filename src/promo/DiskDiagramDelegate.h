#pragma once

#include <QtGlobal>

// How a usage-bar segment reports to the bar that holds it: the size it
// adds to the bar's total, its first size, and when the widths are due
// again. The segment also asks the bar whether it may change the cursor.
class DiskDiagramDelegate {
 public:
  virtual ~DiskDiagramDelegate() = default;
  virtual void addToOverallSize(qint64 delta) = 0;
  virtual void updateSegmentWidths() = 0;
  virtual void increaseLoadedSegmentsCount() = 0;
  virtual bool isCursorChangingEnabled() const = 0;
  virtual void setIsCursorChangingEnabled(bool enabled) = 0;
};

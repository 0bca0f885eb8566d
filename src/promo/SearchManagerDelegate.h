#pragma once

#include <QPointer>
#include <QtGlobal>

#include "promo/FilesInfoFinder.h"

// The disk-usage panel's owner measures the categories through this; the
// panel does no searching of its own.
class SearchManagerDelegate {
 public:
  virtual ~SearchManagerDelegate() = default;
  // Measure every category and report each one to `delegate` (on the main
  // thread) with a record whose fileCategory names it.
  virtual void startSearchWithDelegate(QPointer<FilesInfoFinder> delegate, bool forced) = 0;
  // Measure one category (a DiskUsageCategoryType raw value) again and
  // report it to the delegate of the last full search.
  virtual void startSearchForType(qint64 category) = 0;
};

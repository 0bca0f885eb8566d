#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "operations/OperationResult.h"

// An item of a run as the rows of the review list see it. The icon is looked
// up by the row itself: this layer holds no images.
class OperationDisplayItem {
 public:
  virtual ~OperationDisplayItem() = default;
  virtual QString name() const = 0;
  // Raw bytes, decoded only for display.
  virtual QByteArray path() const = 0;
  virtual uint64_t size() const = 0;
  // What removing it frees: its size but for the blocks of a file that
  // keeps a link elsewhere.
  virtual uint64_t freedSize() const { return size(); }
  // False for a folder the scan could not read: its size is only its own.
  virtual bool isSizeKnown() const = 0;
  virtual bool isSelected() const = 0;
  virtual void setSelected(bool selected) = 0;
  virtual OperationResult state() const = 0;
};

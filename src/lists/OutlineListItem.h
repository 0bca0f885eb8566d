#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "operations/SelectionAvailabilityType.h"

class FileSystemItem;

// One row of a folder column. Rows are shared objects: the column's model
// owns them and a cell holds its row weakly. A column is flat, so a row has
// no children.
class OutlineListItem {
 public:
  virtual ~OutlineListItem() = default;

  virtual FileSystemItem* systemItem() const = 0;
  virtual bool isFolder() const = 0;
  virtual bool isHidden() const = 0;
  virtual QByteArray path() const = 0;
  virtual QIcon icon() = 0;
  virtual QString name() = 0;
  virtual int64_t size() const = 0;
  virtual SelectionAvailabilityType selectionAvailability() const = 0;
  virtual std::vector<std::shared_ptr<OutlineListItem>> children() const { return {}; }
  virtual bool isCollected() const = 0;
  virtual void setCollected(bool collected) = 0;
  virtual void updateSize() = 0;
};

#pragma once

#include <QString>
#include <memory>
#include <vector>

class DescriptiveTreeItem;
using DescriptiveTreeItems = std::vector<std::shared_ptr<const DescriptiveTreeItem>>;

// A node of the link registry: a titled entry with sub-entries, listable as a
// readable text.
class DescriptiveTreeItem {
 public:
  virtual ~DescriptiveTreeItem() = default;
  virtual QString title() const = 0;
  virtual DescriptiveTreeItems subitems() const = 0;
  virtual QString treeDescription() const = 0;
};

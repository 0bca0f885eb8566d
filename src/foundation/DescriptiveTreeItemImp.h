#pragma once

#include "foundation/DescriptiveTreeItem.h"

// A titled collection of links and further collections; the base of the
// application's link collections.
class DescriptiveTreeItemImp : public DescriptiveTreeItem {
 public:
  DescriptiveTreeItemImp(QString description, DescriptiveTreeItems subitems);

  const QString& description() const { return description_; }
  QString title() const override { return description_; }
  DescriptiveTreeItems subitems() const override { return subitems_; }
  // "Collection description: <title>", a blank line, then the sub-items'
  // listings separated by blank lines, every line indented by four spaces.
  QString treeDescription() const override;

 private:
  QString description_;
  DescriptiveTreeItems subitems_;
};

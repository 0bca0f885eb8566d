#pragma once

#include "foundation/DescriptiveTreeItem.h"

#include <QUrl>
#include <optional>

// An outside link that says what it points to. As a tree node it is a leaf
// titled by its description and listed as its address and description.
class DescribedLink : public DescriptiveTreeItem {
 public:
  virtual std::optional<QUrl> url() const = 0;
  virtual QString description() const = 0;

  QString title() const override;
  DescriptiveTreeItems subitems() const override;
  // "URL: <address>" (or "No link provided"), a line break,
  // "Description: <description>".
  QString treeDescription() const override;
};

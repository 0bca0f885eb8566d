#pragma once

#include "diagram/DiagramStateStore.h"
#include "scan/ItemRef.h"

#include <QByteArray>
#include <optional>
#include <vector>

// The saved view of one scanned root, as the diagram and the lists see it:
// the folder shown, the deepest folder opened in the folder browser, the
// first row each of its columns showed, the selected items and the item
// that had the focus.
class VolumeStateObject : public RootViewState {
 public:
  virtual const QByteArray& rootPath() const = 0;
  virtual void setRootPath(const QByteArray& path) = 0;
  virtual const std::optional<QByteArray>& longestPath() const = 0;
  virtual const std::vector<ItemRef>& selectedFiles() const = 0;
  virtual const ItemRef& activeItem() const = 0;
  virtual void setActiveItem(const ItemRef& item) = 0;
  // Sets the browser path, then the selection.
  virtual void saveWithLongestPath(const std::optional<QByteArray>& longestPath,
                                   const std::vector<ItemRef>& selectedItems) = 0;
  // The paths of the items of the first rows the browser's columns showed,
  // one a column scrolled away from its top.
  virtual const std::vector<QByteArray>& firstVisibleRows() const = 0;
  virtual void setFirstVisibleRows(const std::vector<QByteArray>& paths) = 0;
};

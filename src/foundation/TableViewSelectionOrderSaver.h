#pragma once

#include <vector>

// Rebuilds the order in which the user picked a table's rows from its
// successive selections, which the table reports only as sets: after each
// change the owner hands over the new set and gets the same rows back, the
// most recently picked first. The owner resets it whenever the rows stand
// for other items. Each update costs time in the size of the two
// selections, never in the number of rows.
class TableViewSelectionOrderSaver {
 public:
  void reset();
  // `selectedRowIndexes`: the table's selection now, in any order.
  const std::vector<int>& updateWithSelectedRowIndexes(std::vector<int> selectedRowIndexes);
  const std::vector<int>& indexesForPreview() const { return indexesForPreview_; }
  // The rows changed under an unchanged selection (rows above were removed
  // or added): the item picked at `from[i]` now stands at `to[i]`, or has
  // gone when that is -1. The picks keep their order; a row not named has
  // no known item any more and leaves.
  void renumber(const std::vector<int>& from, const std::vector<int>& to);

 private:
  std::vector<int> cachedSelectedIndexes_;  // ascending
  std::vector<int> indexesForPreview_;
};

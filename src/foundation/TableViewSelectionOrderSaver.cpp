#include "foundation/TableViewSelectionOrderSaver.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_map>

void TableViewSelectionOrderSaver::reset() {
  cachedSelectedIndexes_.clear();
  indexesForPreview_.clear();
}

// Rows that left the selection leave the list; one new row goes to the
// front. Several new rows at once come from extending a range: they go to
// the front so that the row reached last leads, descending when the range
// grew downward from the list's head, ascending otherwise.
const std::vector<int>& TableViewSelectionOrderSaver::updateWithSelectedRowIndexes(std::vector<int> selected) {
  // The lists hand their rows over in order already.
  if (std::adjacent_find(selected.begin(), selected.end(), std::greater_equal<int>()) != selected.end()) {
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  }

  std::vector<int> removed, added;
  // At least this many rows are new (all of them on select all).
  added.reserve(selected.size() - std::min(selected.size(), cachedSelectedIndexes_.size()));
  std::set_difference(cachedSelectedIndexes_.begin(), cachedSelectedIndexes_.end(), selected.begin(), selected.end(),
                      std::back_inserter(removed));
  std::set_difference(selected.begin(), selected.end(), cachedSelectedIndexes_.begin(), cachedSelectedIndexes_.end(),
                      std::back_inserter(added));

  if (!removed.empty()) {
    std::erase_if(indexesForPreview_,
                  [&](int index) { return std::binary_search(removed.begin(), removed.end(), index); });
  }
  if (!added.empty()) {
    const bool descending =
        !indexesForPreview_.empty() && added.size() > 1 && added.front() >= indexesForPreview_.front();
    if (descending) std::reverse(added.begin(), added.end());
    indexesForPreview_.insert(indexesForPreview_.begin(), added.begin(), added.end());
  }
  cachedSelectedIndexes_ = std::move(selected);
  return indexesForPreview_;
}

void TableViewSelectionOrderSaver::renumber(const std::vector<int>& from, const std::vector<int>& to) {
  std::unordered_map<int, int> moved;
  for (size_t i = 0; i < from.size() && i < to.size(); ++i) moved.emplace(from[i], to[i]);
  std::vector<int> order;
  order.reserve(indexesForPreview_.size());
  for (int row : indexesForPreview_) {
    const auto found = moved.find(row);
    if (found != moved.end() && found->second >= 0) order.push_back(found->second);
  }
  indexesForPreview_ = std::move(order);
  cachedSelectedIndexes_ = indexesForPreview_;
  std::sort(cachedSelectedIndexes_.begin(), cachedSelectedIndexes_.end());
}

#include "operations/FinderRemoverItem.h"

#include <algorithm>

std::optional<FinderRemoverItem::RemoveErrorType> FinderRemoverItem::removeErrorTypeFromRaw(int raw) {
  if (raw < 0 || raw > 9) return std::nullopt;
  return static_cast<RemoveErrorType>(raw);
}

FinderRemoverItem::FinderRemoverItem(std::optional<QByteArray> path) : path_(std::move(path)) {
  classify();
  removeGroupType_ = resolveGroupType();
}

bool FinderRemoverItem::isCanBeRemovedPermanently(bool) const { return false; }

bool FinderRemoverItem::containsAllErrorTypes(const std::set<RemoveErrorType>& types) const {
  return std::includes(errorTypes_.begin(), errorTypes_.end(), types.begin(), types.end());
}

void FinderRemoverItem::classify() {}

FinderRemoverItem::GroupType FinderRemoverItem::resolveGroupType() const { return GroupType::Unknown; }

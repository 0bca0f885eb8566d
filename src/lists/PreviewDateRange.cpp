/*
 * Folds dates into a running minimum and maximum; the first valid date sets both.
 */
#include "lists/PreviewDateRange.h"

void PreviewDateRange::add(const std::optional<QDateTime>& date) {
  if (!date || !date->isValid()) return;
  if (count_ == 0 || *date < earliest_) earliest_ = *date;
  if (count_ == 0 || latest_ < *date) latest_ = *date;
  ++count_;
}

std::vector<QDateTime> PreviewDateRange::bounds() const {
  if (count_ == 0) return {};
  // Two equal dates still give two entries.
  if (count_ == 1) return {earliest_};
  return {earliest_, latest_};
}

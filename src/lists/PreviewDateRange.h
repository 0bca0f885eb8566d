#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

// The earliest and the latest of a set of dates, gathered one date at a time:
// all a date row shows of any number of items.
class PreviewDateRange {
 public:
  // Unknown and invalid dates are left out.
  void add(const std::optional<QDateTime>& date);

  // Ascending: nothing, the one date, or the earliest and the latest.
  std::vector<QDateTime> bounds() const;

 private:
  QDateTime earliest_;
  QDateTime latest_;
  size_t count_ = 0;
};

#pragma once

#include <QString>
#include <QtGlobal>

// Writes an item count short: up to 999 as is, larger counts as their leading
// digits with a K, M, B or T suffix ("1.23K", "12.3K", "999T"), "999T+" from
// 10^15. Digits that do not fit are cut, never rounded.
class CompactDecimalFormatter {
 public:
  explicit CompactDecimalFormatter(int maxDigitsToShow = 3);

  int maxDigitsToShow() const { return maxDigitsToShow_; }
  // How many leading digits to show; the integer digits of a group are always
  // shown, even when this is smaller.
  void setMaxDigitsToShow(int digits) { maxDigitsToShow_ = digits; }

  QString format(qint64 value) const;

 private:
  int maxDigitsToShow_;
};

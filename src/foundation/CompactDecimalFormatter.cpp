/*
 * Shortens a count by cutting its decimal text rather than dividing, so no rounding can occur.
 */
#include "foundation/CompactDecimalFormatter.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<const char*, 4> kGroupSuffixes = {"K", "M", "B", "T"};
constexpr qsizetype kMostDigits = 15;
}  // namespace

CompactDecimalFormatter::CompactDecimalFormatter(int maxDigitsToShow) : maxDigitsToShow_(maxDigitsToShow) {}

QString CompactDecimalFormatter::format(qint64 value) const {
  const QString digits = QString::number(value);
  if (value <= 999) return digits;
  if (digits.size() > kMostDigits) return QStringLiteral("999T+");

  // For 12345 there is one whole group and two integer digits; three digits are shown, giving
  // "12.3K".
  const qsizetype groups = (digits.size() - 1) / 3;
  const qsizetype integerDigits = digits.size() - 3 * groups;
  const qsizetype shown = std::max<qsizetype>(maxDigitsToShow_, integerDigits);
  QString text = digits.left(shown);
  qsizetype decimals = text.size() - integerDigits;
  text.insert(integerDigits, QLatin1Char('.'));
  // Counting the decimals protects integer zeros: 1200 goes from "1.20" to "1.2", while 100000
  // keeps "100".
  while (decimals > 0 && text.endsWith('0')) {
    text.chop(1);
    --decimals;
  }
  if (text.endsWith('.')) text.chop(1);
  return text + QLatin1String(kGroupSuffixes[groups - 1]);
}

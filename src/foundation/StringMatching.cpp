/*
 * Returns one captured text, keeping a group that took no part (start -1) apart from one that
 * matched empty text.
 */
#include "foundation/StringMatching.h"

namespace StringMatching {

std::optional<QString> firstCapture(const QString& text, const QRegularExpression& expression) {
  if (!expression.isValid() || expression.captureCount() < 1) return std::nullopt;
  QRegularExpressionMatch match = expression.match(text);
  if (!match.hasMatch() || match.capturedStart(1) < 0) return std::nullopt;
  return match.captured(1);
}

}  // namespace StringMatching

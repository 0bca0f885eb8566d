#pragma once

#include <QRegularExpression>
#include <QString>
#include <optional>

namespace StringMatching {
// The text of capture group 1 of the first match of `expression` in `text`;
// none when nothing matches, the expression has no group or is invalid, or
// group 1 took no part in the match. A group that matched nothing gives "".
std::optional<QString> firstCapture(const QString& text, const QRegularExpression& expression);
}  // namespace StringMatching

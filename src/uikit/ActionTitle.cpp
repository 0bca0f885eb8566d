/*
 * Doubles each ampersand, so "R&D" becomes "R&&D", which Qt shows as "R&D".
 */
#include "uikit/ActionTitle.h"

namespace ActionTitle {

QString literal(const QString& text) {
  QString title = text;
  title.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return title;
}

}  // namespace ActionTitle

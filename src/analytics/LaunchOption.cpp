/*
 * Maps a launch option to its fixed text, with a shared fallback for an absent one.
 */
#include "analytics/LaunchOption.h"

QString launchOptionText(std::optional<LaunchOption> option) {
  if (!option) return QStringLiteral("NA");
  switch (*option) {
    case LaunchOption::qm:
      return QStringLiteral("QM");
    case LaunchOption::open:
      return QStringLiteral("Open");
    case LaunchOption::bq:
      return QStringLiteral("BQ");
    case LaunchOption::notify:
      return QStringLiteral("Notify");
    case LaunchOption::helper:
      return QStringLiteral("Helper");
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return QStringLiteral("NA");
}

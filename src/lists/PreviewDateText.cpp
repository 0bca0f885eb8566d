/*
 * Builds date texts by trimming the locale's long format string instead of the finished text,
 * which keeps the locale's order of day, month and year. The short format is cut from the medium
 * one, and dateText() picks between the two for a range.
 */
#include "lists/PreviewDateText.h"

#include <QRegularExpression>

namespace {

// The locale's long date without its weekday, its month abbreviated.
QString withoutWeekday(QString format) {
  // Three or four d's are the weekday; one or two are the day number and stay. "dddd, MMMM d,
  // yyyy" becomes "MMM d, yyyy".
  static const QRegularExpression weekday(QStringLiteral("d{3,4}[,.]?\\s*"));
  format.remove(weekday);
  format.replace(QRegularExpression(QStringLiteral("M{4}")), QStringLiteral("MMM"));
  return format.trimmed();
}

}  // namespace

QString PreviewDateText::mediumFormat(const QLocale& locale) {
  return withoutWeekday(locale.dateFormat(QLocale::LongFormat));
}

QString PreviewDateText::monthDayFormat(const QLocale& locale) {
  // The year goes with the separator that joins it to the rest.
  static const QRegularExpression year(QStringLiteral("[,.\\s]*y+[.\\s]*|\\s*y+[,.\\s]*"));
  QString format = mediumFormat(locale);
  // "MMM d, yyyy" loses ", yyyy" and leaves "MMM d".
  format.remove(year);
  return format.trimmed();
}

QString PreviewDateText::medium(const QDateTime& date, const QLocale& locale) {
  return locale.toString(date.toLocalTime(), mediumFormat(locale));
}

QString PreviewDateText::monthDay(const QDateTime& date, const QLocale& locale) {
  return locale.toString(date.toLocalTime(), monthDayFormat(locale));
}

QString PreviewDateText::dateText(const std::vector<QDateTime>& dates, const QLocale& locale) {
  if (dates.empty()) return QStringLiteral("-");
  const QDateTime& first = dates.front();
  const QDateTime& last = dates.back();
  const QDate firstDay = first.toLocalTime().date();
  const QDate lastDay = last.toLocalTime().date();
  if (dates.size() == 1 || firstDay == lastDay) return medium(first, locale);
  // Dec 14 to Dec 20, 2026 reads "Dec 14 - Dec 20, 2026"; a range crossing New Year shows both
  // years.
  const QString from = firstDay.year() == lastDay.year() ? monthDay(first, locale) : medium(first, locale);
  return from + QStringLiteral(" - ") + medium(last, locale);
}

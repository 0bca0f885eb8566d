#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <vector>

// Dates as the preview writes them, in the locale's own order: the medium
// form is the locale's date with an abbreviated month and no weekday
// ("Dec 14, 2026"), the short form the same without the year ("Dec 14").
// Dates are shown in local time.
class PreviewDateText {
 public:
  static QString mediumFormat(const QLocale& locale = QLocale());
  static QString monthDayFormat(const QLocale& locale = QLocale());
  static QString medium(const QDateTime& date, const QLocale& locale = QLocale());
  static QString monthDay(const QDateTime& date, const QLocale& locale = QLocale());

  // One date, or the range from the first to the last of ascending `dates`:
  // "-" for none, one date when both fall on the same local day, the short
  // form of the first when both fall in the same year.
  static QString dateText(const std::vector<QDateTime>& dates, const QLocale& locale = QLocale());
};

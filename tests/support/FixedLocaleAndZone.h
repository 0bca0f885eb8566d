#pragma once

#include <time.h>
#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

// For the lifetime of the object: English (United States) and a fixed zone ten
// hours ahead of UTC, whatever the machine uses; both are put back after.
class FixedLocaleAndZone {
 public:
  FixedLocaleAndZone() : savedTz_(qgetenv("TZ")) {
    qputenv("TZ", "XYZ-10");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  ~FixedLocaleAndZone() {
    if (savedTz_.isNull())
      qunsetenv("TZ");
    else
      qputenv("TZ", savedTz_);
    tzset();
    QLocale::setDefault(QLocale::system());
  }
  FixedLocaleAndZone(const FixedLocaleAndZone&) = delete;
  FixedLocaleAndZone& operator=(const FixedLocaleAndZone&) = delete;

 private:
  QByteArray savedTz_;
};

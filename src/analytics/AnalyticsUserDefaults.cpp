/*
 * Reads and writes the launch history in the standard user defaults and turns whatever is stored
 * there into a usable number. Counts pass through storedInteger and time stamps through
 * storedDouble, so a corrupt count reads as 0 but a corrupt stamp as NaN. Values are not cached
 * here: the functions ask the store again on each call. Migration uses the same conversions on the
 * old values and synchronizes once at the end.
 */
#include "analytics/AnalyticsUserDefaults.h"

#include "foundation/RateDialog.h"
#include "settings/UserDefaults.h"

#include <cmath>
#include <limits>

namespace {

QString analyticsKey(const char* key) { return QString::fromLatin1(key); }

// A stored number as a double; NaN for anything else (a corrupt value).
double storedDouble(const QVariant& value) {
  // The type is checked first because QVariant's own conversion would parse text: a stored string
  // "12" must give NaN here, not 12.
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return value.toDouble();
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

// Truncates toward zero (3.9 gives 3) and returns 0 for a missing value, text, NaN or infinity.
// The number passes through a double, so integers beyond 2^53 can lose their lowest digits.
qint64 storedInteger(const QVariant& value) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || !std::isfinite(number) || value.typeId() == QMetaType::QString) return 0;
  // The largest qint64 rounds up to 2^63 as a double, which is already out of range. Hence the >=
  // here: casting that value would be undefined.
  if (number >= static_cast<double>(std::numeric_limits<qint64>::max())) return std::numeric_limits<qint64>::max();
  if (number <= static_cast<double>(std::numeric_limits<qint64>::min())) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(number);
}

// Moves the number under `oldKey` to `newKey`; true when there was one.
bool moveDouble(UserDefaults& defaults, const char* oldKey, const char* newKey) {
  const QString from = analyticsKey(oldKey);
  if (!defaults.contains(from)) return false;
  // Overwrites any value under the new key, and a corrupt old value arrives there as NaN.
  defaults.setValue(analyticsKey(newKey), storedDouble(defaults.value(from)));
  defaults.removeValue(from);
  return true;
}

}  // namespace

namespace AnalyticsUserDefaults {

qint64 numberOfLaunches() {
  return storedInteger(UserDefaults::standard()->value(analyticsKey(kNumberOfLaunchesKey)));
}

void setNumberOfLaunches(qint64 value) {
  UserDefaults::standard()->setValue(analyticsKey(kNumberOfLaunchesKey), value);
}

bool hasNumberOfLaunches() { return UserDefaults::standard()->contains(analyticsKey(kNumberOfLaunchesKey)); }

bool sendAnonymousData() { return RateDialog::sendAnonymousData(); }
void setSendAnonymousData(bool value) { RateDialog::setSendAnonymousData(value); }
QString sendAnonymousDataKey() { return analyticsKey(RateDialog::kSendAnonymousDataKey); }

double firstLaunchTimeStamp(double now) {
  const std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  const QString key = analyticsKey(kFirstLaunchTimeStampKey);
  // Only a missing key is filled in. A corrupt stamp stays as it is and keeps reading as NaN.
  if (!defaults->contains(key)) {
    defaults->setValue(key, now);
    return now;
  }
  return storedDouble(defaults->value(key));
}

std::optional<double> currentLaunchTimeStamp() {
  const QVariant value = UserDefaults::standard()->value(analyticsKey(kCurrentLaunchTimeStampKey));
  if (!value.isValid()) return std::nullopt;
  return storedDouble(value);
}

// Each old key is removed once its value has been handled, so a second run finds nothing to move
// and leaves the current values alone.
void migrateToNewAnalyticsUD() {
  const std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  defaults->removeValue(QStringLiteral("ga:user_id"));
  const QString oldLaunches = QStringLiteral("ga_numberOfLaunches");
  if (defaults->contains(oldLaunches)) {
    setNumberOfLaunches(storedInteger(defaults->value(oldLaunches)));
    defaults->removeValue(oldLaunches);
  }
  moveDouble(*defaults, "ga_firstLaunchTimeStamp", kFirstLaunchTimeStampKey);
  moveDouble(*defaults, "ga_currentLaunchTimeStampKey", kCurrentLaunchTimeStampKey);
  moveDouble(*defaults, "ga_previousLaunchTimeStampKey", kPreviousLaunchTimeStampKey);
  const QString oldPermission = QStringLiteral("ga_sendAnonymousData");
  if (defaults->contains(oldPermission)) {
    const QVariant old = defaults->value(oldPermission);
    // Whatever is not a clear YES counts as the user's NO.
    const bool oldAllows = old.typeId() == QMetaType::Bool ? old.toBool() : storedInteger(old) != 0;
    // Both sides must allow it: old YES with current NO stores NO. An old number 1 is a YES, while
    // the text "1" goes through storedInteger as 0 and is a NO.
    setSendAnonymousData(oldAllows && sendAnonymousData());
    defaults->removeValue(oldPermission);
  }
  defaults->synchronize();
}

}  // namespace AnalyticsUserDefaults

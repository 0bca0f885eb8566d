// The rate memory of namespace RateDialog (declared in RateDialog.h).
#include "foundation/Bundle.h"
#include "foundation/DefaultsValueKind.h"
#include "foundation/RateDialog.h"
#include "settings/UserDefaults.h"

#include <QStringList>

namespace RateDialog {

namespace {

QString rateKey(const char* key) { return QString::fromLatin1(key); }

// A stored value of another kind counts as absent.
std::optional<QDateTime> storedRateDate(const UserDefaults& defaults, const char* key) {
  // The value's own type is checked before any conversion, so a text that happens to look like a
  // date is not taken for one and the caller's fallback applies.
  const QVariant stored = defaults.value(rateKey(key));
  if (stored.typeId() != QMetaType::QDateTime) return std::nullopt;
  return stored.toDateTime();
}

}  // namespace

QDateTime getFirstScanDate(const UserDefaults& defaults, const QDateTime& now) {
  // With no stored date the answer equals `now`, so the time since the first scan comes out as 0
  // seconds.
  return storedRateDate(defaults, kFirstScanKey).value_or(now);
}

QDateTime getFirstScanDate() { return getFirstScanDate(*UserDefaults::standard(), QDateTime::currentDateTime()); }

QDateTime getRateDialogLastShowDate(const UserDefaults& defaults) {
  return storedRateDate(defaults, kShowDateKey).value_or(QDateTime::fromSecsSinceEpoch(0));
}

QDateTime getRateDialogLastShowDate() { return getRateDialogLastShowDate(*UserDefaults::standard()); }

void onRateNotificationShowed(UserDefaults& defaults, const QDateTime& now) {
  defaults.setValue(rateKey(kShowDateKey), now);
  defaults.synchronize();
}

void onRateNotificationShowed() {
  onRateNotificationShowed(*UserDefaults::standard(), QDateTime::currentDateTime());
}

// Reads the flag alone and compares no version, so after an update it still answers for the former
// one until checkVersionChange has run. A stored value that is not a number counts as not rated.
bool isUserRate(const UserDefaults& defaults) {
  const QVariant stored = defaults.value(rateKey(kIsUsedKey));
  return DefaultsValueKind::isNumber(stored) && DefaultsValueKind::boolOfNumber(stored);
}

bool isUserRate() { return isUserRate(*UserDefaults::standard()); }

void onUserRate(UserDefaults& defaults) {
  defaults.setValue(rateKey(kIsUsedKey), true);
  defaults.synchronize();
}

void onUserRate() { onUserRate(*UserDefaults::standard()); }

QString getAppVersion(const Bundle& bundle) {
  const std::optional<QString> version = bundle.bundleVersion();
  if (!version) return QString();
  // "2.4.1" splits into "2", "4" and "1", of which two are joined again as "2.4"; a lone "2" stays
  // "2".
  return version->split(QLatin1Char('.')).mid(0, 2).join(QLatin1Char('.'));
}

QString getAppVersion() { return getAppVersion(Bundle::main()); }

void checkVersionChange(UserDefaults& defaults, const Bundle& bundle) {
  const QString version = getAppVersion(bundle);
  const QVariant stored = defaults.value(rateKey(kLastVersionKey));
  // The type check matters for a bundle without a version: a missing key also reads as empty text
  // and would otherwise pass for a match.
  if (stored.typeId() == QMetaType::QString && stored.toString() == version) return;
  // Rating or seeing the dialog in one short version says nothing about the
  // next one.
  defaults.setValue(rateKey(kLastVersionKey), version);
  // The first-scan date is left in place, so a new version does not restart the one-day wait.
  defaults.removeValue(rateKey(kIsUsedKey));
  defaults.removeValue(rateKey(kShowDateKey));
  defaults.synchronize();
}

void checkVersionChange() { checkVersionChange(*UserDefaults::standard(), Bundle::main()); }

bool isCanRate(UserDefaults& defaults, const Bundle& bundle) {
  // The version check must come first, because it may clear the flag read next. It is also why
  // this question needs a writable store.
  checkVersionChange(defaults, bundle);
  return !isUserRate(defaults);
}

bool isCanRate() { return isCanRate(*UserDefaults::standard(), Bundle::main()); }

bool isNeedShowRateNotification(UserDefaults& defaults, const Bundle& bundle, const QDateTime& now) {
  if (!isCanRate(defaults, bundle)) return false;
  // Before any scan the first-scan date reads as now, which keeps the
  // dialog away; a dialog never shown counts as shown in 1970.
  const qint64 sinceFirstScan = getFirstScanDate(defaults, now).secsTo(now);
  const qint64 sinceLastShow = getRateDialogLastShowDate(defaults).secsTo(now);
  // Both waits must be over: a first scan 90000 seconds ago passes 86400, but a showing 600000
  // seconds ago fails 604800. A stored date later than `now` gives a negative span and so also
  // answers false.
  return sinceFirstScan >= kSecondsAfterFirstScan && sinceLastShow >= kSecondsBetweenShowings;
}

bool isNeedShowRateNotification() {
  return isNeedShowRateNotification(*UserDefaults::standard(), Bundle::main(), QDateTime::currentDateTime());
}

}  // namespace RateDialog

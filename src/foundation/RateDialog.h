#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

#include "foundation/CachedDefaultsValue.h"

class Bundle;
class UserDefaults;

// The general settings of the application, and typed accessors for any key.
//
// Each general setting is a process-wide CachedDefaultsValue over the standard
// user defaults, made and read from the store on its first use and answered
// from memory afterwards; each setter writes the store and synchronises it.
namespace RateDialog {

// "PlaySound", default true: a sound when the pointer moves onto another item
// of the diagram.
CachedDefaultsValue& cachedPlaySoundBySelection();
bool playSoundBySelection();
void setPlaySoundBySelection(bool value);

// "PlayFinishSound", default true: a sound when a scan finishes.
CachedDefaultsValue& cachedPlaySoundOnTheFinishOfScanning();
bool playSoundOnTheFinishOfScanning();
void setPlaySoundOnTheFinishOfScanning(bool value);

// "ShowHint", default true: the diagram's hint panel for the pointed or
// selected item.
CachedDefaultsValue& cachedShowHintForSelectedItem();
bool showHintForSelectedItem();
void setShowHintForSelectedItem(bool value);

// "ForceShowHint", default false: the hint follows the pointer with
// "No selected item" when nothing is pointed at.
CachedDefaultsValue& cachedShowRegularHint();
bool showRegularHint();
void setShowRegularHint(bool value);

// "SuppressSomeFoldersNotScannedAlert", default false.
CachedDefaultsValue& cachedSuppressSomeFoldersNotScannedAlert();
bool suppressSomeFoldersNotScannedAlert();
void setSuppressSomeFoldersNotScannedAlert(bool value);

// "ShowCleanPergeableSpaceAlert", default true: confirm before freeing
// purgeable space.
CachedDefaultsValue& cachedShowCleanPergeableSpaceAlert();
bool showCleanPergeableSpaceAlert();
void setShowCleanPergeableSpaceAlert(bool value);

// "AllowRemovingHiddenFiles", default false: hidden items may be collected
// and removed.
CachedDefaultsValue& cachedAllowRemovingHiddenFiles();
bool allowRemovingHiddenFiles();
void setAllowRemovingHiddenFiles(bool value);

// "NeedShowNewsAutomatically", default true: the news window may open by
// itself.
CachedDefaultsValue& needShowNewsAutomatically();
bool isNeedShowNewsAutomatically();
void setIsNeedShowNewsAutomatically(bool value);

// Settings read straight from the standard store on every call (nothing is
// cached: few readers, and each reads them once per use).

// "isNeedToAttachProfileReport", default true: a support message carries the
// profile report.
bool isNeedToAttachProfileReport();
void setIsNeedToAttachProfileReport(bool value);

// "isShowMusicConfirmRemoveDialog", default true: kept for stores written by
// older versions; nothing reads it yet.
bool isNeedShowMusicConfirmRemoveDialog();
void setIsNeedShowMusicConfirmRemoveDialog(bool value);

// "a_sendAnonymousData", default true: the user allows anonymous usage data.
// The one store of this setting; the analytics layer reads and writes it here.
constexpr const char* kSendAnonymousDataKey = "a_sendAnonymousData";
bool sendAnonymousData();
void setSendAnonymousData(bool value);

// "RateDialog_FirstScan": the date of the user's first scan request, stored
// at the first request and kept afterwards.
constexpr const char* kFirstScanKey = "RateDialog_FirstScan";
void onScanBegin(UserDefaults& defaults);
void onScanBegin();

// The rate memory: when the first scan began, when the rate dialog was last
// shown, whether the user rated, and the short version these belong to.
// Each operation takes the store and, where it needs them, the current time
// and the bundle, so that callers and tests decide both; the overloads
// without them use the standard store, the clock and the main bundle.
constexpr const char* kShowDateKey = "RateDialog_ShowDate";
constexpr const char* kIsUsedKey = "RateDialog_IsUsed";
constexpr const char* kLastVersionKey = "RateDialog_LastVersion";
// How long after the first scan, and after the last showing, the dialog
// may be shown again.
constexpr qint64 kSecondsAfterFirstScan = 86400;
constexpr qint64 kSecondsBetweenShowings = 604800;

// The stored first-scan date; `now` when none is stored.
QDateTime getFirstScanDate(const UserDefaults& defaults, const QDateTime& now);
QDateTime getFirstScanDate();
// The stored date of the last showing; the 1970 epoch when none is stored.
QDateTime getRateDialogLastShowDate(const UserDefaults& defaults);
QDateTime getRateDialogLastShowDate();
void onRateNotificationShowed(UserDefaults& defaults, const QDateTime& now);
void onRateNotificationShowed();
// Whether the user rated the current short version.
bool isUserRate(const UserDefaults& defaults);
bool isUserRate();
void onUserRate(UserDefaults& defaults);
void onUserRate();
// The bundle's "CFBundleVersion" cut to its first two dot-separated parts
// ("2.4.1" gives "2.4"); empty without one.
QString getAppVersion(const Bundle& bundle);
QString getAppVersion();
// Starts a fresh memory (not rated, never shown) when the short version
// differs from the one stored, and stores the new one.
void checkVersionChange(UserDefaults& defaults, const Bundle& bundle);
void checkVersionChange();
// Whether the user has yet to rate this short version.
bool isCanRate(UserDefaults& defaults, const Bundle& bundle);
bool isCanRate();
// Whether it is time to ask: not rated in this short version, a day after
// the first scan, and a week after the last showing.
bool isNeedShowRateNotification(UserDefaults& defaults, const Bundle& bundle, const QDateTime& now);
bool isNeedShowRateNotification();

// Typed accessors on a given store; they cache nothing. A getter answers the
// default when the key holds nothing or a value of another kind; a setter
// stores the value and synchronises the store.
uint64_t getUnsignedLongLongValueForKey(const UserDefaults& defaults, const QString& key, uint64_t defaultValue);
void saveUnsignedLongLongValue(UserDefaults& defaults, uint64_t value, const QString& key);
bool getBoolValueForKey(const UserDefaults& defaults, const QString& key, bool defaultValue);
void saveBoolValue(UserDefaults& defaults, bool value, const QString& key);
std::optional<QVariantList> getArrayValueForKey(const UserDefaults& defaults, const QString& key,
                                                const std::optional<QVariantList>& defaultValue);
// Saving nothing removes the key.
void saveArrayValue(UserDefaults& defaults, const std::optional<QVariantList>& value, const QString& key);
std::optional<QVariantMap> getDictionaryValueForKey(const UserDefaults& defaults, const QString& key,
                                                    const std::optional<QVariantMap>& defaultValue);
void saveDictionaryValue(UserDefaults& defaults, const std::optional<QVariantMap>& value, const QString& key);

// For tests only: forgets every cached general setting, so that the next use
// of each reads the standard store again (install a fresh store with
// UserDefaults::setStandard first). References handed out before stay valid
// and see the re-read setting.
void resetCachedValuesForTesting();

}  // namespace RateDialog

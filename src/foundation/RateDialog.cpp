/*
 * Reads and writes the application's settings by two routes. One group goes through process-wide
 * slots, where a getter and its setter share a single CachedDefaultsValue made on first use. The
 * other boolean settings are looked up in the standard defaults at each call, by way of the ForKey
 * functions. Those functions accept any defaults object and return the caller's default when the
 * stored value is not of the expected kind. Apart from both, onScanBegin() keeps the date of the
 * first scan.
 */
#include "foundation/RateDialog.h"

#include <QDateTime>

#include <mutex>

#include "foundation/DefaultsValueKind.h"
#include "foundation/DefaultsWriting.h"
#include "settings/UserDefaults.h"

namespace RateDialog {

namespace {

// The process-wide slot of one cached general setting, filled on first use.
class CachedSetting {
 public:
  // Being constexpr, it lets the slots below be set up before any dynamic initialization, so code
  // running in another file's static initializer can already call get().
  constexpr CachedSetting(const char* key, bool defaultValue) : key_(key), defaultValue_(defaultValue) {}

  CachedDefaultsValue& get() {
    // Guards the creation, so that two threads asking first still share one value. It is released
    // on return and does not cover what callers do through the reference.
    std::lock_guard lock(mutex_);
    if (!value_) value_ = CachedDefaultsValue::create(QString::fromLatin1(key_), defaultValue_);
    return *value_;
  }

  void reset() {
    std::lock_guard lock(mutex_);
    // Destroys the cached object, so a reference obtained from get() earlier must not be used
    // afterwards. The next get() creates a new one.
    value_.reset();
  }

 private:
  // The pointer is kept and the text is not copied, so it must outlive the slot; the string
  // literals below do.
  const char* key_;
  bool defaultValue_;
  std::mutex mutex_;
  std::optional<CachedDefaultsValue> value_;
};

// The text is the key in the stored settings and the flag is the default passed along with it.
// Changing a key would leave the value saved under the old one unread.
CachedSetting playSoundSetting{"PlaySound", true};
CachedSetting playFinishSoundSetting{"PlayFinishSound", true};
CachedSetting showHintSetting{"ShowHint", true};
CachedSetting forceShowHintSetting{"ForceShowHint", false};
CachedSetting suppressNotScannedAlertSetting{"SuppressSomeFoldersNotScannedAlert", false};
CachedSetting showCleanPergeableSpaceAlertSetting{"ShowCleanPergeableSpaceAlert", true};
CachedSetting allowRemovingHiddenFilesSetting{"AllowRemovingHiddenFiles", false};
CachedSetting needShowNewsAutomaticallySetting{"NeedShowNewsAutomatically", true};

}  // namespace

// The reference leads to the one shared slot. The setter saves through the same object that the
// getter reads, and the accessor pairs below follow this pattern.
CachedDefaultsValue& cachedPlaySoundBySelection() { return playSoundSetting.get(); }
void onScanBegin(UserDefaults& defaults) {
  const QString key = QString::fromLatin1(kFirstScanKey);
  // A date already stored is kept, so later scans change nothing. A missing value, or one of
  // another type, is replaced by the current time.
  if (defaults.value(key).typeId() == QMetaType::QDateTime) return;
  defaults.setValue(key, QDateTime::currentDateTime());
  defaults.synchronize();
}

void onScanBegin() { onScanBegin(*UserDefaults::standard()); }

bool playSoundBySelection() { return cachedPlaySoundBySelection().getBoolValue(); }
void setPlaySoundBySelection(bool value) { cachedPlaySoundBySelection().saveBoolValue(value); }

CachedDefaultsValue& cachedPlaySoundOnTheFinishOfScanning() { return playFinishSoundSetting.get(); }
bool playSoundOnTheFinishOfScanning() { return cachedPlaySoundOnTheFinishOfScanning().getBoolValue(); }
void setPlaySoundOnTheFinishOfScanning(bool value) { cachedPlaySoundOnTheFinishOfScanning().saveBoolValue(value); }

CachedDefaultsValue& cachedShowHintForSelectedItem() { return showHintSetting.get(); }
bool showHintForSelectedItem() { return cachedShowHintForSelectedItem().getBoolValue(); }
void setShowHintForSelectedItem(bool value) { cachedShowHintForSelectedItem().saveBoolValue(value); }

CachedDefaultsValue& cachedShowRegularHint() { return forceShowHintSetting.get(); }
bool showRegularHint() { return cachedShowRegularHint().getBoolValue(); }
void setShowRegularHint(bool value) { cachedShowRegularHint().saveBoolValue(value); }

CachedDefaultsValue& cachedSuppressSomeFoldersNotScannedAlert() { return suppressNotScannedAlertSetting.get(); }
bool suppressSomeFoldersNotScannedAlert() { return cachedSuppressSomeFoldersNotScannedAlert().getBoolValue(); }
void setSuppressSomeFoldersNotScannedAlert(bool value) {
  cachedSuppressSomeFoldersNotScannedAlert().saveBoolValue(value);
}

CachedDefaultsValue& cachedShowCleanPergeableSpaceAlert() { return showCleanPergeableSpaceAlertSetting.get(); }
bool showCleanPergeableSpaceAlert() { return cachedShowCleanPergeableSpaceAlert().getBoolValue(); }
void setShowCleanPergeableSpaceAlert(bool value) { cachedShowCleanPergeableSpaceAlert().saveBoolValue(value); }

CachedDefaultsValue& cachedAllowRemovingHiddenFiles() { return allowRemovingHiddenFilesSetting.get(); }
bool allowRemovingHiddenFiles() { return cachedAllowRemovingHiddenFiles().getBoolValue(); }
void setAllowRemovingHiddenFiles(bool value) { cachedAllowRemovingHiddenFiles().saveBoolValue(value); }

// This is the slot accessor of its group, although its name lacks the "cached" prefix; the plain
// boolean getter is isNeedShowNewsAutomatically().
CachedDefaultsValue& needShowNewsAutomatically() { return needShowNewsAutomaticallySetting.get(); }
bool isNeedShowNewsAutomatically() { return needShowNewsAutomatically().getBoolValue(); }
void setIsNeedShowNewsAutomatically(bool value) { needShowNewsAutomatically().saveBoolValue(value); }

namespace {

// Asks the defaults again at each call instead of keeping a CachedDefaultsValue, so
// resetCachedValuesForTesting() has nothing to clear for the settings read here.
bool standardBool(const char* key, bool defaultValue) {
  return getBoolValueForKey(*UserDefaults::standard(), QString::fromLatin1(key), defaultValue);
}

void saveStandardBool(const char* key, bool value) {
  saveBoolValue(*UserDefaults::standard(), value, QString::fromLatin1(key));
}

}  // namespace

bool isNeedToAttachProfileReport() { return standardBool("isNeedToAttachProfileReport", true); }
void setIsNeedToAttachProfileReport(bool value) { saveStandardBool("isNeedToAttachProfileReport", value); }

// The stored key is "isShowMusicConfirmRemoveDialog", without the "Need" of the function name.
// Getter and setter must keep the same spelling, or a saved choice would no longer be found.
bool isNeedShowMusicConfirmRemoveDialog() { return standardBool("isShowMusicConfirmRemoveDialog", true); }
void setIsNeedShowMusicConfirmRemoveDialog(bool value) { saveStandardBool("isShowMusicConfirmRemoveDialog", value); }

bool sendAnonymousData() { return standardBool(kSendAnonymousDataKey, true); }
void setSendAnonymousData(bool value) { saveStandardBool(kSendAnonymousDataKey, value); }

uint64_t getUnsignedLongLongValueForKey(const UserDefaults& defaults, const QString& key, uint64_t defaultValue) {
  const QVariant stored = defaults.value(key);
  // The kind is checked before converting, so a stored value that isNumber() rejects gives
  // defaultValue instead of a converted zero.
  return DefaultsValueKind::isNumber(stored) ? DefaultsValueKind::unsignedLongLongOfNumber(stored) : defaultValue;
}

void saveUnsignedLongLongValue(UserDefaults& defaults, uint64_t value, const QString& key) {
  // The type is spelled out because uint64_t is unsigned long on 64-bit Linux, which QVariant
  // treats as a different type from qulonglong.
  DefaultsWriting::writeAndSynchronize(defaults, key, QVariant::fromValue<qulonglong>(value));
}

bool getBoolValueForKey(const UserDefaults& defaults, const QString& key, bool defaultValue) {
  const QVariant stored = defaults.value(key);
  return DefaultsValueKind::isNumber(stored) ? DefaultsValueKind::boolOfNumber(stored) : defaultValue;
}

void saveBoolValue(UserDefaults& defaults, bool value, const QString& key) {
  DefaultsWriting::writeAndSynchronize(defaults, key, QVariant(value));
}

std::optional<QVariantList> getArrayValueForKey(const UserDefaults& defaults, const QString& key,
                                                const std::optional<QVariantList>& defaultValue) {
  // A value that arrayOf() does not accept falls through to defaultValue. That may itself be none,
  // so callers must test the result before using it.
  if (auto array = DefaultsValueKind::arrayOf(defaults.value(key))) return array;
  return defaultValue;
}

void saveArrayValue(UserDefaults& defaults, const std::optional<QVariantList>& value, const QString& key) {
  DefaultsWriting::writeAndSynchronize(defaults, key, DefaultsValueKind::fromArray(value));
}

std::optional<QVariantMap> getDictionaryValueForKey(const UserDefaults& defaults, const QString& key,
                                                    const std::optional<QVariantMap>& defaultValue) {
  // Same rule as for arrays: the caller's default, possibly none, stands in for a value that is
  // not accepted as a dictionary.
  if (auto dictionary = DefaultsValueKind::dictionaryOf(defaults.value(key))) return dictionary;
  return defaultValue;
}

void saveDictionaryValue(UserDefaults& defaults, const std::optional<QVariantMap>& value, const QString& key) {
  DefaultsWriting::writeAndSynchronize(defaults, key, DefaultsValueKind::fromDictionary(value));
}

void resetCachedValuesForTesting() {
  // The list is written by hand: a new CachedSetting must be added here too, or its cached value
  // would carry over from one test to the next. Only the cached objects are dropped; nothing is
  // removed from the stored defaults here.
  for (CachedSetting* setting : {&playSoundSetting, &playFinishSoundSetting, &showHintSetting, &forceShowHintSetting,
                                 &suppressNotScannedAlertSetting, &showCleanPergeableSpaceAlertSetting,
                                 &allowRemovingHiddenFilesSetting, &needShowNewsAutomaticallySetting}) {
    setting->reset();
  }
}

}  // namespace RateDialog

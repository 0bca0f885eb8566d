/*
 * Looks up the reset alert's texts in a bundle the caller may choose. Each accessor pairs a key
 * with its English text, and one helper passes both on together with the table name.
 */
#include "windows/CommonPreferencesLocalizable.h"

#include "runtime/StringsBundle.h"
#include "selected/ZVCommonCocoaControlsBundle.h"

namespace {
// Key and English text are read as Latin-1, so characters outside that set would not survive here.
// The key is passed on exactly as spelled.
QString commonPreferencesText(const StringsBundle& bundle, const char* key, const char* english) {
  return bundle.localizedString(QString::fromLatin1(key), QString::fromLatin1(english),
                                QString::fromLatin1(CommonPreferencesLocalizable::kTable));
}
}  // namespace

// Evaluated at each call that names no bundle.
const StringsBundle& CommonPreferencesLocalizable::defaultBundle() { return ZVCommonCocoaControlsBundle::shared(); }

QString CommonPreferencesLocalizable::prefResetSettinsAlertTitle(const StringsBundle& bundle) {
  return commonPreferencesText(bundle, "PrefResetSettinsAlertTitle",
                               "Are you sure you want to reset application settings?");
}
QString CommonPreferencesLocalizable::prefResetSettinsAlertDescription(const StringsBundle& bundle) {
  return commonPreferencesText(bundle, "PrefResetSettinsAlertDescription",
                               "It might require restarting the scan after resetting the settings.");
}
QString CommonPreferencesLocalizable::prefResetSettinsAlertResetBtnTitle(const StringsBundle& bundle) {
  return commonPreferencesText(bundle, "PrefResetSettinsAlertResetBtnTitle", "Reset");
}

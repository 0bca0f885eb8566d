#pragma once

#include <QString>
#include <utility>

#include <vector>
#include "runtime/StringsBundle.h"

// The texts of the Preferences window, its General tab and the grant-access
// panel it hosts (string table "PreferencesLocalizable"), each with its
// English fallback. Texts with tags (<link>, <pref1>, <pref2>) are markup for
// the text styler; the texts with an application name fill its "%@".
class PreferencesLocalizable {
 public:
  static constexpr const char* kTable = "PreferencesLocalizable";
  static const std::vector<std::pair<QString, QString>>& englishTexts();

  static QString preferencesWindowTitle();
  static QString generalTabTitle();
  static QString diskAccessTabTitle();
  static QString gaTitleNeedsAccess();
  static QString btnTitleOpenPreferencesToGrantAccess();
  static QString linkTitleReadDetailedInstruction();
  static QString checkboxTitlePlaySoundBySelection();
  static QString checkboxTitlePlaySoundOnTheFinishOfScanning();
  static QString checkboxTitleShowHintForSelectedItems();
  static QString checkboxTitleRegularHint();
  static QString checkboxTitleSendAnnonymousData();
  static QString sendAnnonymousDescription();
  static QString allowRemovingHiddenFiles();
  static QString allowRemovingHiddenFilesWarning();
  static QString fullDiskAccessGrantedDescriptionWithAppName(const QString& appName);
  // Four lines; every tab character of the (translated) text becomes five
  // spaces, since the panel's text view would otherwise jump to its stops.
  static QString grantDiskAccessStepsWithAppName(const QString& appName,
                                                 const StringsBundle& bundle = StringsBundle::main());
  static QString fullDiskAccessGrantedTitleWithAppName(const QString& appName);
  static QString fullDiskAccessIsNotRequired();
};

#pragma once

#include <QString>

#include "runtime/StringsBundle.h"

// The texts of the grant-access illustration (string table
// "GrantAccessHelpViewLocalizable"), each with its English fallback. The
// illustration's views look their keys up through text(); the accessors
// give the same texts by name.
class GrantAccessHelpViewLocalizable {
 public:
  static constexpr const char* kTable = "GrantAccessHelpViewLocalizable";

  // The text under `key`; the key itself for a key the table does not know.
  static QString text(const char* key) { return StringsBundle::text<GrantAccessHelpViewLocalizable>(key); }

  static QString sectionsTableMicrophone();
  static QString sectionsTableSpeechRecognition();
  static QString sectionsTableAccessibility();
  static QString sectionsTableInputMonitoring();
  static QString sectionsTableFullDiskAccess();
  static QString sectionsTableFilesAndFolders();
  static QString sectionsTableScreenRecording();
  static QString sectionsTableMediaandAppleMusic();
  static QString sectionsTableHomeKit();
  static QString secrionDescription();
  static QString tabGeneral();
  static QString tabFileVault();
  static QString tabFirevall();
  static QString tabPrivacy();
  static QString lockDescription();

  static const StringsBundle::EnglishTexts& englishTexts();
};

#pragma once

#include <QString>

#include "runtime/StringsBundle.h"

// The About window's texts (string table "AboutLocalizable"), each with its
// English fallback.
class AboutLocalizable {
 public:
  static constexpr const char* kTable = "AboutLocalizable";

  static QString moreApps();
  static QString copyright();
  static QString credits();
  static QString howToUninstall();
  static QString privacyPolicy();
  static QString termsAndConditions();
  static QString contactUs();
  // "About %@" with the application's name.
  static QString aboutApp(const QString& name);
  // "Version %@" with the version text.
  static QString versionDescription(const QString& version);

  static const StringsBundle::EnglishTexts& englishTexts();
};

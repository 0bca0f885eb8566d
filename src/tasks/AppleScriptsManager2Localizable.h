#pragma once

#include <QString>

#include "runtime/StringsBundle.h"

// The texts of the hosted script handler (string table
// "AppleScriptsManager2Localizable"), each with its English fallback.
class AppleScriptsManager2Localizable {
 public:
  static constexpr const char* kTable = "AppleScriptsManager2Localizable";

  static QString message();
  static QString prompt();
  // Why the password is asked for, naming the application.
  static QString makeChangesPromptWithAppName(const QString& appName);

  static const StringsBundle::EnglishTexts& englishTexts();
};

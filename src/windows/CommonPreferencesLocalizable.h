#pragma once

#include <QString>

class StringsBundle;

// The reset-settings alert's texts (table "CommonPreferencesLocalizable" of
// the common controls' own bundle, not the application's), each with its
// English fallback. No window shows such an alert yet.
class CommonPreferencesLocalizable {
 public:
  static constexpr const char* kTable = "CommonPreferencesLocalizable";

  static QString prefResetSettinsAlertTitle(const StringsBundle& bundle = defaultBundle());
  static QString prefResetSettinsAlertDescription(const StringsBundle& bundle = defaultBundle());
  static QString prefResetSettinsAlertResetBtnTitle(const StringsBundle& bundle = defaultBundle());

 private:
  static const StringsBundle& defaultBundle();
};

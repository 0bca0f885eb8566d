#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the support dialog (string table "SupportDialogLocalizable"),
// each with its English fallback; looked up anew on every call.
class SupportDialogLocalizable {
 public:
  static constexpr const char* kTable = "SupportDialogLocalizable";

  // "%@ Support" with the application's name.
  static QString windowTitleWith(const QString& appName);
  static QString message();
  static QString checkboxTitle();
  static QString sendButtonTitle();
  static QString closeButtonTitle();
  static QString textViewPlaceholder();
  // The alert shown when no mail program took the message.
  static QString mailNotOpenedMessage();
  static QString mailNotOpenedInformative();
  static QString copyMessageButtonTitle();
  // The alert shown when there is no support address to send to.
  static QString noSupportAddressMessage();
  static QString noSupportAddressInformative();

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};

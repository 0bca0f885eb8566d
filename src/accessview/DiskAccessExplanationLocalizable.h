#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the disk-access explanation (string table
// "DiskAccessExplanationLocalizable"), each with its English fallback. The
// "%@" of a text is filled with the values given, in order, as they are.
class DiskAccessExplanationLocalizable {
 public:
  static constexpr const char* kTable = "DiskAccessExplanationLocalizable";

  static QString windowTitle();
  // With the application's name and the user's login name.
  static QString readsAsUser(const QString& appName, const QString& userName);
  static QString readsEverything(const QString& appName, const QString& userName);
  static QString othersStayUnread();
  static QString howToReadThem();
  static QString startAsAdministrator(const QString& appName);
  static QString askForGroupAccess();

  static const std::vector<std::pair<QString, QString>>& englishTexts();
};

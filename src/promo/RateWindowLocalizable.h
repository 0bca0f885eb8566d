#pragma once

#include <QString>
#include <utility>
#include <vector>

// The rate window's texts (string table "RateWindowLocalizable"). The title
// and the label carry "#version#", which the window fills with the build.
class RateWindowLocalizable {
 public:
  static constexpr const char* kTable = "RateWindowLocalizable";

  static QString windowTitle(const QString& appName);
  static QString deservesLabel(const QString& appName);
  static QString concernSubject(const QString& appName);
  static QString mailNotOpened();
  static QString storePageNotOpened();

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();
};

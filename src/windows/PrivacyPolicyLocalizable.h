#pragma once

#include <QString>
#include <utility>
#include <vector>

// The privacy window's texts (string table "PrivacyPolicyLocalizable"),
// each with its English fallback. "Poliсy" is spelt with the Cyrillic "с"
// (U+0441), as the product's texts have it; keep it so.
class PrivacyPolicyLocalizable {
 public:
  static constexpr const char* kTable = "PrivacyPolicyLocalizable";

  static QString quit();
  static QString accept();
  // Markup: the two tag pairs mark the links.
  static QString descriptionText();

  static const std::vector<std::pair<QString, QString>>& englishTexts();
};

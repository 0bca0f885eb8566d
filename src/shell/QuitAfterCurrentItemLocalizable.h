#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts shown while a quit waits for the current item (string table
// "QuitAfterCurrentItemLocalizable"), each with its English fallback.
class QuitAfterCurrentItemLocalizable {
 public:
  static constexpr const char* kTable = "QuitAfterCurrentItemLocalizable";

  static QString finishingCurrentItem();

  static const std::vector<std::pair<QString, QString>>& englishTexts();
};

#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// The texts of a footer that shows the count and size of files (string table
// "FilesSizeViewControllerLocalizable"), each with its English fallback.
//
// A text that depends on a count keeps its plural forms under the key with
// "#one" appended for a count of 1, and under the key itself for any other
// count; a form may place the count with "%d".
class FilesSizeViewControllerLocalizable {
 public:
  static constexpr const char* kTable = "FilesSizeViewControllerLocalizable";

  // "Item" for 1, "Items" otherwise.
  static QString itemsCountLabel(int64_t count);
  static QString fileLabel();
  // "selected", as a footer labels its count and size.
  static QString selectedLabel();

  static const std::vector<std::pair<QString, QString>>& englishTexts();
};

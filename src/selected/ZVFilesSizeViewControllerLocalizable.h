#pragma once

#include <QString>
#include <cstdint>

#include "runtime/StringsBundle.h"

// The common controls' footer texts: the table "FilesSizeViewControllerLocalizable"
// of their own bundle (the application's table of that name is
// FilesSizeViewControllerLocalizable in foundation). A key the table lacks
// gives the English text. A count text keeps its form for a count of 1 under
// the key with "#one" appended, the other form under the key itself, and
// fills its "%d" with the count.
class ZVFilesSizeViewControllerLocalizable {
 public:
  static constexpr const char* kTable = "FilesSizeViewControllerLocalizable";

  // "Issue" for 1, "Issues" otherwise.
  static QString issuesCountLabel(int64_t count, const StringsBundle& bundle = defaultBundle());
  // "Item" for 1, "Items" otherwise.
  static QString itemsCountLabel(int64_t count, const StringsBundle& bundle = defaultBundle());
  static QString selectedLabel(const StringsBundle& bundle = defaultBundle());
  // Under the footer while the size leaves out what the scan could not read.
  static QString unreadLeftOutNote(const StringsBundle& bundle = defaultBundle());
  static QString fileLabel(const StringsBundle& bundle = defaultBundle());
  // "%d task" with the count filled in.
  static QString taskLabel(int64_t count, const StringsBundle& bundle = defaultBundle());

 private:
  static const StringsBundle& defaultBundle();
  static QString countText(const StringsBundle& bundle, const char* key, int64_t count, const char* one,
                           const char* other);
};

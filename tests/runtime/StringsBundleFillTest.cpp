/*
 * Checks that filling a format replaces its %d and %@ placeholders with the values from left to
 * right, and leaves placeholders inside a value alone.
 */
#include <gtest/gtest.h>

#include "runtime/StringsBundle.h"

TEST(StringsBundleFill, FillsTextAndCountPlaceholdersInOrderAndNeverReadsAValueAsAFormat) {
  struct Case {
    const char* format;
    QStringList values;
    const char* filled;
  };
  // A placeholder without a value stays, a surplus value is ignored, and the "% " in "100% of" is
  // plain text.
  const Case cases[] = {
      {"%d documents, %d folders - %@", {"2", "3", "1 MB"}, "2 documents, 3 folders - 1 MB"},
      {"Cannot read \"%@\".", {"%d %@ 100%"}, "Cannot read \"%d %@ 100%\"."},
      {"%@ and %@", {"one"}, "one and %@"},
      {"no placeholder", {"unused"}, "no placeholder"},
      {"100% of %@", {"/x"}, "100% of /x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringsBundle::filledFormat(QString::fromUtf8(c.format), c.values), QString::fromUtf8(c.filled))
        << c.format;
  }
}

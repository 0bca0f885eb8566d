/*
 * Checks that the generator, called through its interface, returns markup and quotes exactly as
 * given, with no formats and nothing escaped.
 */
#include "uikit/EmptyAttributedStringGenerator.h"

#include <gtest/gtest.h>

TEST(EmptyAttributedStringGenerator, GivesTheTextUnstyledAndUnescaped) {
  EmptyAttributedStringGenerator generator;
  const AttributedStringGenerator& asInterface = generator;
  const QString text = "<b>not markup</b> & \"quotes\"";
  AttributedString converted = asInterface.convert(text);
  EXPECT_EQ(converted.text, text);
  EXPECT_TRUE(converted.formats.isEmpty());
  EXPECT_EQ(asInterface.escape(text), text);
}

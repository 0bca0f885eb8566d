/*
 * Runs the string helpers over tables of cases, one row per input with the result it must give.
 * The casing rows hold the copying functions and the in-place one to a single expected value, and
 * the matching rows keep an empty capture apart from none. All rows share the same assertion
 * lines, so each loop attaches the row's text or pattern to a failure.
 */
#include "foundation/StringCase.h"
#include "foundation/StringMatching.h"

#include <gtest/gtest.h>

TEST(StringCase, FirstLetterCasing) {
  struct Case {
    QString text;
    QString capitalized;
    QString uppercased;
  };
  const Case cases[] = {
      {"", "", ""},
      {"hELLO wORLD", "Hello world", "HELLO wORLD"},
      {"x", "X", "X"},
      {"élan VITAL", "Élan vital", "Élan VITAL"},
      {QString::fromUtf8("e\u0301TE"), QString::fromUtf8("E\u0301te"), QString::fromUtf8("E\u0301TE")},  // combining accent
      {"1st PLACE", "1st place", "1st PLACE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(StringCase::capitalizingFirstLetter(c.text), c.capitalized);
    EXPECT_EQ(StringCase::uppercasingFirstLetter(c.text), c.uppercased);
    QString inPlace = c.text;
    StringCase::capitalizeFirstLetter(inPlace);
    EXPECT_EQ(inPlace, c.capitalized);
  }
}

TEST(StringCase, EachWordCapitalised) {
  // Letters after a word's first are lowered, so "twO" gives "Two", while doubled spaces, the tab
  // and the outer spaces stay where they are.
  const std::pair<QString, QString> cases[] = {
      {"", ""},
      {"mount point", "Mount Point"},
      {"  twO  SPACED\twords ", "  Two  Spaced\tWords "},
      {"élan", "Élan"},
  };
  for (const auto& [text, capitalized] : cases) EXPECT_EQ(StringCase::capitalizingEachWord(text), capitalized) << text.toStdString();
}

TEST(StringMatching, FirstCaptureOfTheFirstMatch) {
  struct Case {
    const char* text;
    const char* pattern;
    // Comparing optionals tells a missing group from one that matched nothing; QString alone
    // counts null and empty as equal.
    std::optional<QString> capture;
  };
  const Case cases[] = {
      {"version 12.4 and 13.1", R"((\d+)\.\d+)", QString("12")},
      {"no digits here", R"((\d+))", std::nullopt},
      {"abc", "b", std::nullopt},  // no group at all
      {"ac", "a(b)?c", std::nullopt},  // group took no part
      {"ac", "a(b*)c", QString("")},  // group matched nothing
      {"key=value", "(", std::nullopt},  // invalid expression
      {"first: one; second: two", R"(\w+: (\w+))", QString("one")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(StringMatching::firstCapture(c.text, QRegularExpression(c.pattern)), c.capture);
  }
}

/*
 * Checks how error markers in a script's output become a list of errors. A table of raw outputs
 * and expected (code, message) pairs drives one parameterised test of errorsFromOutputData, and a
 * second test reads the same format from a file through errorsFromOutputAt. markerPairs reduces an
 * answer to comparable pairs, but makes an absent list look like an empty one, so the tests check
 * the optional itself where that matters.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cctype>
#include <fstream>
#include <limits>

#include "TempDir.h"
#include "tasks/BashTaskExecutionResult.h"

namespace {

struct MarkerCase {
  const char* name;
  QByteArray output;
  // Each expected error as (code, message); empty means the answer is none.
  QList<std::pair<qint64, QString>> expected;
};

QList<std::pair<qint64, QString>> markerPairs(const std::optional<QList<Error>>& errors) {
  QList<std::pair<qint64, QString>> pairs;
  for (const Error& error : errors.value_or(QList<Error>{})) pairs.append({error.code, error.localizedDescription});
  return pairs;
}

// Empty fields do not count: "ZVERROR;;1;7" and "ZVERROR;1;7;" both give code 7, while
// "ZVERROR;1;" is left without a code. In the CR LF case the message lines are "", "a" and ""; the
// leading empty one goes and the last one stays, which gives "a\n".
const MarkerCase kMarkerCases[] = {
    {"refusal code and one line", "ZVERROR;1;-1743\nnot allowed\nZVERROREND\n", {{-1743, "not allowed"}}},
    {"inner empty line stays", "ZVERROR;1;5\na\n\nb\nZVERROREND", {{5, "a\n\nb"}}},
    {"leading empty line vanishes", "ZVERROR;1;5\n\na\nZVERROREND", {{5, "a"}}},
    {"no closing line runs to the end", "ZVERROR;1;5\na\nb", {{5, "a\nb"}}},
    {"marker as last line", "text\nZVERROR;1;7", {{7, ""}}},
    {"closing line right after", "ZVERROR;1;7\nZVERROREND\nlater", {{7, ""}}},
    {"second field not 1", "ZVERROR;2;7\nm\nZVERROREND", {}},
    {"code missing", "ZVERROR;1;\nm\nZVERROREND", {}},
    {"code not a number", "ZVERROR;1;abc\nm", {}},
    {"code with a blank", "ZVERROR;1; 12\nm", {}},
    {"fourth field", "ZVERROR;1;7;x\nm", {}},
    {"trailing semicolon is an empty field", "ZVERROR;1;7;\nm", {{7, "m"}}},
    {"empty field before the 1", "ZVERROR;;1;7\nm\nZVERROREND", {{7, "m"}}},
    {"plus sign", "ZVERROR;1;+12\nm\nZVERROREND", {{12, "m"}}},
    {"smallest 64-bit code", "ZVERROR;1;-9223372036854775808", {{std::numeric_limits<qint64>::min(), ""}}},
    {"code beyond 64 bits", "ZVERROR;1;9223372036854775808\nm", {}},
    {"leading blank", " ZVERROR;1;3\nm", {}},
    {"lower case", "zverror;1;3\nm", {}},
    {"two markers in file order", "ZVERROR;1;1\nfirst\nZVERROREND\nZVERROR;1;2\nsecond\nZVERROREND", {{1, "first"}, {2, "second"}}},
    {"marker inside a message counts too", "ZVERROR;1;1\nZVERROR;1;2\nm\nZVERROREND", {{1, "ZVERROR;1;2\nm"}, {2, "m"}}},
    {"no markers", "all went well\n", {}},
    {"empty output", "", {}},
    // CR LF is two breaks with an empty line between them.
    {"CR LF", "ZVERROR;1;3\r\na\r\nZVERROREND\r\n", {{3, "a\n"}}},
    {"U+2028 and U+0085 break lines", "ZVERROR;1;4\xE2\x80\xA8line\xC2\x85ZVERROREND", {{4, "line"}}},
    {"invalid UTF-8 anywhere", "ZVERROR;1;4\nm\xFF\nZVERROREND", {}},
};

class OutputMarkers : public testing::TestWithParam<MarkerCase> {};

TEST_P(OutputMarkers, ParseAsTheFormatSays) {
  const MarkerCase& markerCase = GetParam();
  const std::optional<QList<Error>> errors = BashTaskExecutionResult::errorsFromOutputData(markerCase.output);
  // The cases without errors end here, before anything dereferences the optional.
  if (markerCase.expected.isEmpty()) {
    EXPECT_FALSE(errors.has_value()) << "none, never an empty list";
    return;
  }
  ASSERT_TRUE(errors.has_value());
  EXPECT_EQ(markerPairs(errors), markerCase.expected);
  // markerPairs drops the domain and the user info, so they are checked on the errors themselves.
  for (const Error& error : *errors) {
    EXPECT_EQ(error.domain, "com.zelvane.bashtask");
    EXPECT_TRUE(error.userInfo.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputMarkers, testing::ValuesIn(kMarkerCases),
                         [](const testing::TestParamInfo<MarkerCase>& info) {
                           // Test names may hold only letters, digits and underscores, so "CR LF"
                           // becomes "CR_LF". Two cases must still differ after this replacement,
                           // as gtest refuses duplicate names.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

TEST(OutputMarkerFile, ReadsTheFileAndAnswersNoneWhenItIsMissing) {
  TempDir dir;
  // The unnamed stream closes at the end of this statement, so the whole text is in the file
  // before it is read.
  std::ofstream(dir.file("output.txt")) << "noise\nZVERROR;1;-1743\ndenied\nZVERROREND\n";
  EXPECT_EQ(markerPairs(BashTaskExecutionResult::errorsFromOutputAt(QString::fromStdString(dir.file("output.txt")))),
            (QList<std::pair<qint64, QString>>{{-1743, "denied"}}));
  EXPECT_FALSE(BashTaskExecutionResult::errorsFromOutputAt(QString::fromStdString(dir.file("missing.txt"))));
}

}  // namespace

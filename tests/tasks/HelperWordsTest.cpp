// Root's two helpers read their words with one strict parser: what one
// refuses as malformed the other refuses too, and neither takes an option
// given twice, whichever it is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include "StandInRun.h"
#include "TempDir.h"

namespace {

constexpr int kHelperUsageStatus = 2;

class HelperWords : public testing::Test {
 protected:
  QByteArray base() const { return QByteArray::fromStdString(folder_.path()); }
  StandInRun run(const QByteArray& helper, const QList<QByteArray>& words) const {
    return runStandIn(helper, words, QString::fromUtf8(base()));
  }

  TempDir folder_;
};

struct HelperOptions {
  QByteArray helper;
  // Every option the helper takes, each once, in a line it understands.
  QList<QList<QByteArray>> options;
};

QByteArray idWord(unsigned value) { return QByteArray::number(value); }

QList<HelperOptions> everyHelperOption(const QByteArray& base) {
  const QList<QByteArray> expected = {"--expect", "1:2"};
  const QList<QByteArray> folder = {"--expect-folder", "3:4"};
  const QList<QByteArray> began = {"--scan-began", "1.000000000"};
  const QList<QByteArray> uid = {"--uid", idWord(::getuid())};
  return {
      {"trash", {uid, {"--gid", idWord(::getgid())}, {"--home-trash", base + "/Trash"}, expected, folder, began}},
      {"remove", {uid, expected, folder, began}},
  };
}

QList<QByteArray> lineOf(const QList<QList<QByteArray>>& options, const QByteArray& path) {
  QList<QByteArray> words;
  for (const QList<QByteArray>& option : options) words += option;
  return words + QList<QByteArray>{"--", path};
}

TEST_F(HelperWords, BothHelpersRefuseMalformedWords) {
  const QByteArray path = base() + "/missing";
  const QList<QList<QByteArray>> malformed = {
      {},
      {"--"},
      {"--expect"},
      {"--expect", "1:2", "--"},
      {"--expect", "1:2", "--nope", "1", "--", path},
      {"--expect", "1:2", "-", "1", "--", path},
      {"--expect", "12", "--", path},
      {"--expect", "1:2:3", "--", path},
      {"--expect", "1:2x", "--", path},
      {"--expect", "1:2", "--expect-folder", "1:x", "--", path},
      {"--expect", "1:2", "--scan-began", "1.5", "--", path},
      {"--expect-folder", "1:2", "--", path},
      {"--scan-began", "1.000000000", "--", path},
      {"--uid", "1", "--", path},
      {"--uid", "x", "--expect", "1:2", "--", path},
      {"--uid", "4294967295", "--expect", "1:2", "--", path},
      {"--expect", "1:2", "--", path, path},
  };
  for (const QByteArray helper : {"trevant-trash", "trevant-remove"}) {
    for (const QList<QByteArray>& words : malformed) {
      SCOPED_TRACE((helper + ' ' + words.join(' ')).toStdString());
      const StandInRun result = run(helper, words);
      EXPECT_EQ(result.exitCode, kHelperUsageStatus);
      EXPECT_TRUE(result.standardError.contains("usage:")) << result.standardError.toStdString();
    }
  }
}

TEST_F(HelperWords, EachHelperRefusesTheOptionsOfTheOther) {
  const QByteArray path = base() + "/missing";
  struct Case {
    QByteArray helper;
    QList<QByteArray> words;
  };
  const Case cases[] = {
      {"trevant-remove", {"--gid", "1", "--expect", "1:2", "--", path}},
      {"trevant-remove", {"--home-trash", base() + "/Trash", "--expect", "1:2", "--", path}},
      {"trevant-trash", {"--uid", idWord(::getuid()), "--expect", "1:2", "--", path}},
      {"trevant-trash", {"--gid", idWord(::getgid()), "--home-trash", base() + "/Trash", "--expect", "1:2", "--", path}},
      {"trevant-trash",
       {"--uid", idWord(::getuid()), "--gid", idWord(::getgid()), "--home-trash", "Trash", "--expect", "1:2", "--", path}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE((each.helper + ' ' + each.words.join(' ')).toStdString());
    EXPECT_EQ(run(each.helper, each.words).exitCode, kHelperUsageStatus);
  }
}

// Each option given twice, with the same value both times, is refused;
// the same line with the option once is understood (and refused only
// because the chosen item is missing).
TEST_F(HelperWords, BothHelpersRefuseEveryRepeatedOption) {
  const QByteArray path = base() + "/missing";
  for (const HelperOptions& each : everyHelperOption(base())) {
    const QByteArray helper = "trevant-" + each.helper;
    const StandInRun once = run(helper, lineOf(each.options, path));
    ASSERT_EQ(once.exitCode, 1) << helper.toStdString() << ": " << once.standardError.toStdString();
    EXPECT_TRUE(once.standardError.contains("is no longer the item that was chosen")) << once.standardError.toStdString();
    for (qsizetype repeated = 0; repeated < each.options.size(); ++repeated) {
      QList<QList<QByteArray>> twice = each.options;
      twice.insert(repeated + 1, each.options[repeated]);
      SCOPED_TRACE((helper + ' ' + lineOf(twice, path).join(' ')).toStdString());
      const StandInRun result = run(helper, lineOf(twice, path));
      EXPECT_EQ(result.exitCode, kHelperUsageStatus);
      EXPECT_TRUE(result.standardError.contains("usage:")) << result.standardError.toStdString();
    }
  }
}

}  // namespace

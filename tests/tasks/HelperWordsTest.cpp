// Root's two helpers read their words with one strict parser: what one
// refuses as malformed the other refuses too, and neither takes an option
// given twice, whichever it is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <string>

#include "StandInRun.h"
#include "TempDir.h"

namespace {

// Differs from status 1, which the tests below expect when a line is understood but its item is
// missing.
constexpr int kHelperUsageStatus = 2;

// Runs the helpers on paths below a fresh folder. The path the tests name, "missing", is never
// created, so even a line that is understood ends in a refusal and nothing is moved or removed.
class HelperWords : public testing::Test {
 protected:
  QByteArray base() const { return QByteArray::fromStdString(folder_.path()); }
  StandInRun run(const QByteArray& helper, const QList<QByteArray>& words) const {
    return runStandIn(helper, words, QString::fromUtf8(base()));
  }

  TempDir folder_;
};

// Each option is kept as a group together with its value, so that a test can repeat one group and
// leave the rest of the line alone. The helper's name comes without its "trevant-" prefix.
struct HelperOptions {
  QByteArray helper;
  // Every option the helper takes, each once, in a line it understands.
  QList<QList<QByteArray>> options;
};

QByteArray idWord(unsigned value) { return QByteArray::number(value); }

// The identities and moments need only the right form, since the item is missing anyway. The trash
// helper appears twice, without and with the hand-over options; the removal helper has a shorter
// list because it refuses --gid, --home-trash and the hand-over options.
QList<HelperOptions> everyHelperOption(const QByteArray& base) {
  const QList<QByteArray> expected = {"--expect", "1:2"};
  const QList<QByteArray> folder = {"--expect-folder", "3:4"};
  const QList<QByteArray> began = {"--scan-began", "1.000000000"};
  const QList<QByteArray> uid = {"--uid", idWord(::getuid())};
  // These belong together: the trash helper refuses a line that has only some of them.
  const QList<QList<QByteArray>> forUser = {uid, {"--gid", idWord(::getgid())}, {"--home-trash", base + "/Trash"}};
  return {
      {"trash", forUser + QList<QList<QByteArray>>{expected, folder, began}},
      {"trash", forUser + QList<QList<QByteArray>>{expected, folder, began, {"--hand-over-since", "2.000000000"}, {"--former-owner", "64000"}}},
      {"remove", {uid, expected, folder, began}},
  };
}

// Flattens the groups and ends the options with "--": {--uid 0} and {--expect 1:2} with path p
// give --uid 0 --expect 1:2 -- p.
QList<QByteArray> lineOf(const QList<QList<QByteArray>>& options, const QByteArray& path) {
  QList<QByteArray> words;
  for (const QList<QByteArray>& option : options) words += option;
  return words + QList<QByteArray>{"--", path};
}

TEST_F(HelperWords, BothHelpersRefuseMalformedWords) {
  const QByteArray path = base() + "/missing";
  // The rows go from missing words to unknown options, then to values of the wrong form. An
  // identity is two numbers joined by one colon, and a moment has nine digits after the point, so
  // 1.5 is refused where 1.000000000 is taken. The folder, the scan moment and the user are no use
  // without --expect. The user id 4294967295 is the largest 32-bit number, which as a uid_t equals
  // -1, the value chown takes as "leave unchanged". The last row names two paths.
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
      // The message is checked as well as the status, so that a helper ending with 2 for another
      // reason does not pass.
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
  // The removal helper is given options that belong to the trash helper. The trash helper is given
  // a user it cannot act for: an id alone, a group and Trash without the id, and a Trash whose
  // path is relative.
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

// The moment from which an item the user already moved into her Trash is
// handed over goes only to the trash helper, with the chosen object and
// the user it acts for, once, and in the form FileMoment::text() writes;
// a line it is understood in is refused only because the item is missing.
TEST_F(HelperWords, OnlyTheTrashHelperActingForAUserTakesAHandOverMoment) {
  const QByteArray path = base() + "/missing";
  // One flat list, so the cases below cut it by position: words 0 and 1 are the user, 2 and 3 the
  // group, 4 and 5 the Trash. mid(0, 4) drops the Trash, and mid(0, 2) + mid(4) drops the group.
  const QList<QByteArray> user = {"--uid", idWord(::getuid()), "--gid", idWord(::getgid()),
                                  "--home-trash", base() + "/Trash"};
  const QList<QByteArray> expected = {"--expect", "1:2"};
  const QList<QByteArray> tail = {"--", path};
  const auto since = [](const QByteArray& moment) { return QList<QByteArray>{"--hand-over-since", moment}; };
  struct Case {
    const char* name;
    QByteArray helper;
    QList<QByteArray> words;
    // Status 1 marks a line that is understood, kHelperUsageStatus one that is not.
    int exitCode;
  };
  // The understood lines show what is free: the moment may stand before or after --expect, may be
  // negative, and may come with the scan's words. The other rows mostly leave out, repeat or
  // misspell one thing in such a line. --former-owner follows the same pattern: it needs the
  // moment, a numeric id and the trash helper, and may be given once.
  const Case cases[] = {
      {"with the user and the chosen object", "trevant-trash", user + expected + since("1.000000000") + tail, 1},
      {"before the chosen object, a moment before the epoch", "trevant-trash",
       user + since("-1.999999999") + expected + tail, 1},
      {"with the scan's words too", "trevant-trash",
       user + expected + QList<QByteArray>{"--expect-folder", "3:4", "--scan-began", "1.000000000"} +
           since("2.000000000") + tail,
       1},
      {"without the chosen object", "trevant-trash", user + since("1.000000000") + tail, kHelperUsageStatus},
      {"without the user", "trevant-trash", expected + since("1.000000000") + tail, kHelperUsageStatus},
      {"without the user's Trash", "trevant-trash", user.mid(0, 4) + expected + since("1.000000000") + tail,
       kHelperUsageStatus},
      {"without the user's group", "trevant-trash", user.mid(0, 2) + user.mid(4) + expected + since("1.000000000") + tail,
       kHelperUsageStatus},
      {"given twice", "trevant-trash", user + expected + since("1.000000000") + since("1.000000000") + tail,
       kHelperUsageStatus},
      {"without its value", "trevant-trash", user + expected + QList<QByteArray>{"--hand-over-since"},
       kHelperUsageStatus},
      {"in whole seconds", "trevant-trash", user + expected + since("1") + tail, kHelperUsageStatus},
      {"with a short fraction", "trevant-trash", user + expected + since("1.5") + tail, kHelperUsageStatus},
      {"in words", "trevant-trash", user + expected + since("now") + tail, kHelperUsageStatus},
      {"empty", "trevant-trash", user + expected + since("") + tail, kHelperUsageStatus},
      {"for two paths", "trevant-trash", user + expected + since("1.000000000") + tail + QList<QByteArray>{path},
       kHelperUsageStatus},
      {"to the removal helper", "trevant-remove",
       QList<QByteArray>{"--uid", idWord(::getuid())} + expected + since("1.000000000") + tail, kHelperUsageStatus},
      {"with the other user whose entries are handed over", "trevant-trash",
       user + expected + since("1.000000000") + QList<QByteArray>{"--former-owner", "64000"} + tail, 1},
      {"the other user without the moment", "trevant-trash",
       user + expected + QList<QByteArray>{"--former-owner", "64000"} + tail, kHelperUsageStatus},
      {"the other user given twice", "trevant-trash",
       user + expected + since("1.000000000") + QList<QByteArray>{"--former-owner", "64000", "--former-owner", "64000"} +
           tail,
       kHelperUsageStatus},
      {"the other user by name", "trevant-trash",
       user + expected + since("1.000000000") + QList<QByteArray>{"--former-owner", "nobody"} + tail,
       kHelperUsageStatus},
      {"the other user to the removal helper", "trevant-remove",
       QList<QByteArray>{"--uid", idWord(::getuid())} + expected + QList<QByteArray>{"--former-owner", "64000"} + tail,
       kHelperUsageStatus},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.name) + ": " + (each.helper + ' ' + each.words.join(' ')).toStdString());
    const StandInRun result = run(each.helper, each.words);
    EXPECT_EQ(result.exitCode, each.exitCode) << result.standardError.toStdString();
    // Each status is tied to its own message, so a status of 1 counts as understood only if the
    // helper got as far as looking for the chosen item.
    if (each.exitCode == kHelperUsageStatus) {
      EXPECT_TRUE(result.standardError.contains("usage:")) << result.standardError.toStdString();
    } else {
      EXPECT_TRUE(result.standardError.contains("is no longer the item that was chosen"))
          << result.standardError.toStdString();
    }
  }
}

// Each option given twice, with the same value both times, is refused;
// the same line with the option once is understood (and refused only
// because the chosen item is missing).
TEST_F(HelperWords, BothHelpersRefuseEveryRepeatedOption) {
  const QByteArray path = base() + "/missing";
  // The lists hold 6, 8 and 4 options, which makes 18 lines with a repeated option, besides the
  // three plain ones.
  for (const HelperOptions& each : everyHelperOption(base())) {
    const QByteArray helper = "trevant-" + each.helper;
    const StandInRun once = run(helper, lineOf(each.options, path));
    // The plain line has to be understood first. Otherwise the refusals below could come from some
    // other fault in it and would prove nothing about repetition, so the test ends here if it is
    // not.
    ASSERT_EQ(once.exitCode, 1) << helper.toStdString() << ": " << once.standardError.toStdString();
    EXPECT_TRUE(once.standardError.contains("is no longer the item that was chosen")) << once.standardError.toStdString();
    for (qsizetype repeated = 0; repeated < each.options.size(); ++repeated) {
      QList<QList<QByteArray>> twice = each.options;
      // The copy goes right behind its original: for uid, expect and repeated = 0 the line becomes
      // uid, uid, expect. As the value is the same too, the repetition is the only thing left to
      // refuse.
      twice.insert(repeated + 1, each.options[repeated]);
      SCOPED_TRACE((helper + ' ' + lineOf(twice, path).join(' ')).toStdString());
      const StandInRun result = run(helper, lineOf(twice, path));
      EXPECT_EQ(result.exitCode, kHelperUsageStatus);
      EXPECT_TRUE(result.standardError.contains("usage:")) << result.standardError.toStdString();
    }
  }
}

}  // namespace

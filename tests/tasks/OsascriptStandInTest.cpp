#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "StandInRun.h"
#include "TempDir.h"
#include "tasks/AppleScriptInBash.h"
#include "tasks/BashTaskExecutionResult.h"
#include "tasks/CustomBashScript.h"

namespace {

QByteArray tryBlockAround(const QByteArray& statement) {
  return AppleScriptInBash::build([&statement](AppleScriptInBash& builder) {
    builder.tryBlock([&statement](AppleScriptInBash& block) {
      block.tellSystemEvents([&statement](AppleScriptInBash& events) { events.append(statement); });
    });
  });
}

class OsascriptStandIn : public testing::Test {
 protected:
  void SetUp() override { home_.makeDir(".config/autostart"); }
  QString autostart(const QString& file) const { return home_.qpath() + "/.config/autostart/" + file; }
  // `nameLine` is written as it stands, so a line feed in a name has to come as a backslash and an
  // n. A failed ASSERT_TRUE leaves only this helper; the test itself goes on.
  void addLoginItem(const QString& file, const QByteArray& nameLine) const {
    QFile entry(autostart(file));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=" + nameLine + "\nExec=/bin/true\n");
  }
  TempDir home_;
};

TEST_F(OsascriptStandIn, ErrorsInsideATryBlockBecomeOneMarkerEach) {
  struct Case {
    const char* statement;
    QByteArray expectedError;
  };
  // The error's number ends the first line and its message follows on the next. The lone byte 0xFF
  // is expected back as the four characters \xFF.
  const Case cases[] = {
      {"error \"Not authorised\" number -1743", "ZVERROR;1;-1743\nNot authorised\nZVERROREND\n"},
      {"make new login item at end", "ZVERROR;1;-2741\nUnknown statement: make new login item at end\nZVERROREND\n"},
      {"error \"bad \xff byte\" number -5000", "ZVERROR;1;-5000\nbad \\xFF byte\nZVERROREND\n"},
      {"delete login item \"nobody here\"", "ZVERROR;1;-1728\nCan't get login item \"nobody here\".\nZVERROREND\n"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.statement);
    const StandInRun run = runWithStandIns(tryBlockAround(item.statement) + "echo after\n", home_.qpath());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, item.expectedError);
    EXPECT_EQ(run.standardOutput, "after\n") << "the script goes on after the block";
    const auto errors = BashTaskExecutionResult::errorsFromOutputData(run.standardError);
    ASSERT_TRUE(errors.has_value());
    EXPECT_EQ(errors->size(), 1);
  }
}

TEST_F(OsascriptStandIn, AnErrorOutsideATryEndsTheProgramWithAFailure) {
  const StandInRun run = runWithStandIns("osascript -e 'frobnicate the widgets'", home_.qpath());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.standardError.contains("(-2741)"));
}

// The name reaches the stand-in as one literal: a line feed and a line "EOF"
// neither end the here-document nor split the name.
TEST_F(OsascriptStandIn, RemovesTheLoginItemOfAHostileNameOnly) {
  // This name holds real line feeds, while the entry below spells each as a backslash and an n;
  // the two have to be matched for the item to go.
  const QByteArray name = "Helper \"quoted\" $(touch pwned)\nEOF\nend";
  addLoginItem(QStringLiteral("helper.desktop"), "Helper \"quoted\" $(touch pwned)\\nEOF\\nend");
  // These two items bear the names that would be hit if the name were cut at its line feeds.
  addLoginItem(QStringLiteral("eof.desktop"), "EOF");
  addLoginItem(QStringLiteral("end.desktop"), "end");

  const StandInRun run = runWithStandIns(CustomBashScript::removeUserLoginItemText(name), home_.qpath());

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_FALSE(QFile::exists(autostart(QStringLiteral("helper.desktop"))));
  EXPECT_TRUE(QFile::exists(autostart(QStringLiteral("eof.desktop"))));
  EXPECT_TRUE(QFile::exists(autostart(QStringLiteral("end.desktop"))));
  EXPECT_FALSE(QFile::exists(home_.qpath() + "/pwned"));
}

TEST_F(OsascriptStandIn, SystemPreferencesStatementsDoNothingAndLoginItemsAreListed) {
  addLoginItem(QStringLiteral("clock.desktop"), "Clock");
  const StandInRun open = runWithStandIns(CustomBashScript::openLoginItemsText(), home_.qpath());
  EXPECT_EQ(open.exitCode, 0);
  EXPECT_EQ(open.standardError, "");

  const StandInRun listed = runWithStandIns(CustomBashScript::preloadLoginItemsText(), home_.qpath());
  EXPECT_EQ(listed.standardError, "");
  EXPECT_TRUE(listed.standardOutput.contains("name:\"Clock\"")) << listed.standardOutput.constData();
}

}  // namespace

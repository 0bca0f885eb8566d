/*
 * Pins the exact text and flags of the bash script builders, then how the static operations of
 * CustomBashScript hand scripts to a runner and report back, and last how a compound script joins
 * its parts across threads. The operation tests swap a recording double into the runner that
 * CustomBashScript shares, so nothing reaches a real shell there. Completions come through the
 * main thread's event loop, so a test sets the double's answer, calls the operation and pumps
 * events before it looks at the result.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>
#include <atomic>
#include <thread>

#include "EventLoop.h"
#include "foundation/PathsGenerator.h"
#include "runtime/MainThread.h"
#include "tasks/CompoundBashScript.h"
#include "tasks/CustomBashScript.h"
#include "tasks/EmptyBashScript.h"
#include "tasks/LaunchAppBashScript.h"
#include "tasks/MoveFileUsingShellBashScript.h"
#include "tasks/PkillBashScript.h"
#include "tasks/ScriptRunner.h"
#include "tasks/UnlockSystemLockedFilesScript.h"

namespace {

// One row of the table below. `make` is a factory, so a script is constructed only when its own
// row runs, inside that row's trace.
struct BuilderTextCase {
  const char* name;
  std::function<std::shared_ptr<BashScript>()> make;
  QByteArray text;
  bool requireAdminPrivileges;
};

// Empty lists are rows too: launching nothing gives empty text, while the kill and chattr builders
// still write their commands with no operands. In the copy row the quote in "/to $x's" closes the
// quoted word, is written as \' and opens a new one, so $x stays literal.
TEST(ScriptBuilderTextTest, EachBuilderWritesItsText) {
  const std::vector<BuilderTextCase> cases = {
      {"wait", [] { return CustomBashScript::waitSeconds("2"); }, "sleep '2'", false},
      {"open", [] { return CustomBashScript::open("/a b"); }, "open -- '/a b'", false},
      {"custom as root", [] { return std::make_shared<CustomBashScript>("echo $x", true); }, "echo $x", true},
      {"launch names",
       [] { return std::make_shared<LaunchAppBashScript>(LaunchAppBashScript::withNames({"Mail", "Calendar"})); },
       "open -a 'Mail'\nopen -a 'Calendar'\n", true},
      {"launch paths", [] { return std::make_shared<LaunchAppBashScript>(LaunchAppBashScript::withPaths({"/x"})); },
       "open -- '/x'\n", true},
      {"launch nothing", [] { return std::make_shared<LaunchAppBashScript>(LaunchAppBashScript::withNames({})); }, "",
       true},
      {"kill",
       [] {
         // Only positive decimal numbers that fit a signed 32-bit integer come through, rewritten
         // without leading zeros: "007" becomes 7. "0" and "-1" must go because kill takes them as
         // a process group and as every process it may signal. 4294967297 is 2^32 + 1, which would
         // become 1 if it were cut to 32 bits, and 2147483647 is the largest value kept.
         return std::make_shared<PkillBashScript>(PkillBashScript::initWithPIDs(
             {"12", "0", "-1", "+5", "12; rm -rf /", "", "abc", "007", "4294967297", "2147483647"}));
       },
       "kill -9 12 7 2147483647 ", true},
      {"kill nobody",
       [] { return std::make_shared<PkillBashScript>(PkillBashScript::initWithProcesses({"no-such-command"})); },
       "kill -9 ", true},
      {"unlock", [] { return std::make_shared<UnlockSystemLockedFilesScript>(QList<QByteArray>{"/a", "/b c"}); },
       "sudo chattr -i -- '/a' '/b c' \nsudo chattr -a -- '/a' '/b c' ", true},
      {"unlock nothing", [] { return std::make_shared<UnlockSystemLockedFilesScript>(QList<QByteArray>{}); },
       "sudo chattr -i -- \nsudo chattr -a -- ", true},
      {"copy", [] { return std::make_shared<MoveFileUsingShellBashScript>("/from", "/to $x's"); },
       "cp -a -- '/from' '/to $x'\\''s'", true},
  };
  for (const BuilderTextCase& each : cases) {
    SCOPED_TRACE(each.name);
    std::shared_ptr<BashScript> script = each.make();
    EXPECT_EQ(script->buildScript(), each.text);
    EXPECT_EQ(script->requireAdminPrivileges(), each.requireAdminPrivileges);
    EXPECT_TRUE(script->allowBackgroundBuild());
  }
}

TEST(ScriptBuilderTextTest, LoginItemScriptsAreCaughtAppleScript) {
  // The shared tail of all three scripts: it closes the try block, logs an error's number and
  // message between two markers, and ends the here-document.
  const QByteArray handler =
      "on error errorMessage number errorNumber\n"
      "   log (\"ZVERROR;1;\" & errorNumber & \"\n\" & errorMessage & \"\nZVERROREND\")\n"
      "end try\nEOF\n";
  // The name carries quotes and a line that reads EOF. Both are escaped, the line break as
  // backslash and n, so the name stays on one line and cannot end the here-document before the
  // handler.
  EXPECT_EQ(CustomBashScript::removeUserLoginItemText("Old \"Helper\"\nEOF"),
            "osascript << 'EOF'\nset param to \"Old \\\"Helper\\\"\\nEOF\"\ntry\n"
            "tell application \"System Events\"\ndelete login item param\nend tell\n" +
                handler);
  EXPECT_EQ(CustomBashScript::openLoginItemsText(),
            "osascript << 'EOF'\ntry\ntell application \"System Preferences\"\n"
            "   reveal anchor \"startupItemsPref\" of pane id \"com.apple.preferences.users\"\nactivate\nend tell\n" +
                handler);
  EXPECT_EQ(CustomBashScript::preloadLoginItemsText(),
            "osascript << 'EOF'\ntry\ntell application \"System Events\"\n"
            "   get the properties of every login item\nend tell\n" +
                handler);
}

// Records what the class operations hand over and answers with a set outcome.
class ScriptRunnerDouble : public ScriptRunner {
 public:
  // A snapshot of one call. The text is built inside run(), so later changes to the script do not
  // show here.
  struct Run {
    QByteArray text;
    bool requireAdminPrivileges;
    std::optional<double> timeout;
  };
  void run(std::shared_ptr<BashScript> script, std::optional<double> timeout, Completion completion) override {
    runs.push_back({script->buildScript(), script->requireAdminPrivileges(), timeout});
    // Posted rather than called inline, so the operation returns before its completion runs. The
    // lambda holds its own copy of `answer`, so a test may set the next outcome without changing
    // one still on its way.
    MainThread::dispatchAsync([completion, answer = answer] { completion(answer); });
  }
  std::vector<Run> runs;
  Outcome answer;
};

// The runner is static state of CustomBashScript, so TearDown has to clear it, or the double would
// stay in place for later tests. Each test gets a new fixture and with it an empty list of runs.
class CustomBashScriptRunTest : public testing::Test {
 protected:
  void SetUp() override { CustomBashScript::setRunner(runner); }
  void TearDown() override { CustomBashScript::setRunner(nullptr); }
  std::shared_ptr<ScriptRunnerDouble> runner = std::make_shared<ScriptRunnerDouble>();
};

TEST_F(CustomBashScriptRunTest, RunsTheirScriptsAndPassTheResultOn) {
  runner->answer.taskPerformed = true;
  std::vector<bool> reports;
  CustomBashScript::runKillAllPreferences();
  CustomBashScript::changeLoginItemsByCode("echo items", [&reports](bool performed) { reports.push_back(performed); });
  CustomBashScript::changeLaunchAgentByCode("echo agent", true, [&reports](bool performed) { reports.push_back(performed); });
  CustomBashScript::runBashTaskToSynchronizeDockDefaultsUsingPlistAtPath(
      "/p q", [&reports](bool performed) { reports.push_back(performed); });
  bool opened = false;
  CustomBashScript::openLoginItemsInSystemPreferencesWithCompletion([&opened] { opened = true; });
  // Waits for both conditions because the last operation reports through its own flag. The
  // callbacks write to locals by reference, so they must all have run before the test returns.
  processEventsUntil([&] { return reports.size() == 3 && opened; });

  // Fatal, because the loop below indexes `runs` by the positions in `expected`.
  ASSERT_EQ(runner->runs.size(), 5u);
  const std::vector<std::pair<QByteArray, bool>> expected = {{"killall cfprefsd", false},
                                                             {"echo items", false},
                                                             {"echo agent", true},
                                                             {"defaults import com.apple.dock '/p q'", false},
                                                             {CustomBashScript::openLoginItemsText(), false}};
  for (size_t index = 0; index < expected.size(); ++index) {
    EXPECT_EQ(runner->runs[index].text, expected[index].first);
    EXPECT_EQ(runner->runs[index].requireAdminPrivileges, expected[index].second);
    EXPECT_FALSE(runner->runs[index].timeout.has_value());
  }
  EXPECT_EQ(reports, std::vector<bool>({true, true, true}));
}

// A removal is reported as done only when the outcome's first flag is true and there are no
// errors. The first row has that flag set but carries two errors, so it reports false with the
// first of them; the last row reports false with no error at all.
TEST_F(CustomBashScriptRunTest, RemovingALoginItemReportsTheFirstError) {
  const Error first{"com.zelvane.bashtask", -1743, "not allowed", {}};
  struct RemovalCase {
    ScriptRunner::Outcome answer;
    bool reported;
    std::optional<Error> error;
  };
  const std::vector<RemovalCase> cases = {
      {{true, false, {first, Error{"com.zelvane.bashtask", 1, "second", {}}}}, false, first},
      {{true, false, {}}, true, std::nullopt},
      {{false, false, {}}, false, std::nullopt},
  };
  for (const RemovalCase& each : cases) {
    runner->answer = each.answer;
    // The outer optional tells "not called yet" from "called without an error", which the inner
    // one alone could not.
    std::optional<std::pair<bool, std::optional<Error>>> report;
    CustomBashScript::removeUserLoginItemWithName("Helper", [&report](bool removed, std::optional<Error> error) {
      EXPECT_TRUE(MainThread::isCurrent());
      report = {removed, error};
    });
    processEventsUntil([&report] { return report.has_value(); });
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->first, each.reported);
    EXPECT_EQ(report->second, each.error);
  }
  // `runs` grows over all three rows; each asks for the same name, so looking at the last one is
  // enough.
  EXPECT_EQ(runner->runs.back().text, CustomBashScript::removeUserLoginItemText("Helper"));
}

TEST_F(CustomBashScriptRunTest, PreloadingLoginItemsAnswersAtOnceAndRunsNothing) {
  bool called = false;
  CustomBashScript::preloadPreferencesLoginItemsWithCompletion([&called] { called = true; });
  // Checked without pumping events: the completion must have run by the time the call returns.
  EXPECT_TRUE(called);
  EXPECT_TRUE(runner->runs.empty());
}

// By default the operations run tasks through the application's manager,
// whose hosted handler runs a script that needs no root.
TEST(CustomBashScriptDefaultRunnerTest, RunsATaskThroughTheApplicationsManager) {
  const QString dataFolder = PathsGenerator::GetInstance().buildApplicationFolderPathInApplicationSupport();
  // The added slash makes the match end at a folder boundary, so a sibling such as /tmp/data does
  // not pass for /tmp/d.
  ASSERT_TRUE(dataFolder.startsWith(QFile::decodeName(qgetenv("XDG_DATA_HOME")) + '/'))
      << "the test's own data folder, never the real home's";
  std::optional<bool> performed;
  // The command `true` changes nothing and exits 0, so the real path is exercised without touching
  // any login item.
  CustomBashScript::changeLoginItemsByCode("true", [&performed](bool value) { performed = value; });
  processEventsUntil([&performed] { return performed.has_value(); });
  EXPECT_EQ(performed, true);
}

// A part whose text says on which thread it was built.
class ThreadReportingScript : public BashScript {
 public:
  ThreadReportingScript(bool admin, bool background) : admin_(admin), background_(background) {}
  bool requireAdminPrivileges() const override { return admin_; }
  bool allowBackgroundBuild() const override { return background_; }
  // Looks at the thread at build time, not at construction, so the text shows where the compound
  // chose to build the part.
  QByteArray buildScript() const override { return MainThread::isCurrent() ? "main" : "elsewhere"; }

 private:
  bool admin_;
  bool background_;
};

TEST(CompoundBashScriptTest, NumbersItsSectionsAndGathersAdminRights) {
  CompoundBashScript compound;
  EXPECT_TRUE(compound.isEmpty());
  EXPECT_EQ(compound.buildScript(), "");
  compound.append(std::make_shared<CustomBashScript>("A", false));
  EXPECT_FALSE(compound.requireAdminPrivileges());
  compound.append(std::make_shared<CustomBashScript>("B", true));
  compound.append(std::make_shared<EmptyBashScript>(false, true));
  // One part that needs admin rights is enough: A does not, B does, so the whole compound does.
  EXPECT_TRUE(compound.requireAdminPrivileges());
  EXPECT_EQ(compound.buildScript(), "# script 1 \nA\n# script 2 \nB\n# script 3 \n# empty script :)\n");
  compound.removeAllScripts();
  EXPECT_TRUE(compound.isEmpty());
  // The rights follow the parts held now, so removing B takes the requirement away.
  EXPECT_FALSE(compound.requireAdminPrivileges());
}

// Built off the main thread, as a task builds it, the compound waits for its
// main-thread part and finishes; each part is built where it allows.
TEST(CompoundBashScriptTest, BuildsEachPartOnItsQueueAndFinishes) {
  CompoundBashScript compound;
  compound.append(std::make_shared<ThreadReportingScript>(false, false));
  compound.append(std::make_shared<ThreadReportingScript>(false, true));
  const QByteArray expected = "# script 1 \nmain\n# script 2 \nelsewhere\n";

  // Atomic because the builder thread sets it while the main thread polls it. `builtElsewhere`
  // needs no such care: it is read only after join().
  std::atomic<bool> done = false;
  QByteArray builtElsewhere;
  std::thread builder([&] {
    builtElsewhere = compound.buildScript();
    done = true;
  });
  // The main thread must keep handling events here, since the builder is waiting for it to build
  // the first part. Joining first would leave both threads waiting for each other.
  processEventsUntil([&done] { return done.load(); });
  builder.join();
  EXPECT_EQ(builtElsewhere, expected);
  // Called from the main thread, the second part still says "elsewhere": a part that allows it is
  // built in the background from either side, and the call returns without the test pumping
  // events.
  EXPECT_EQ(compound.buildScript(), expected);
}

}  // namespace

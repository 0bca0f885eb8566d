#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ScriptSandbox.h"
#include "tasks/ASText.h"
#include "tasks/AppleScriptInBash.h"
#include "tasks/ShellPath.h"
#include "tasks/ShellPathUtil.h"

namespace {

struct QuotingCase {
  QByteArray value;
  QByteArray shellWord;
  QByteArray appleScriptEscape;
};

TEST(ShellPathTest, EscapesAsEachQuotingRequires) {
  const std::vector<QuotingCase> cases = {
      {"plain", "\"plain\"", "plain"},
      {"a b\"c$d`e\\f", "\"a b\\\"c\\$d\\`e\\\\f\"", "a b\\\"c$d`e\\\\f"},
      {"line\nEOF\r", "\"line\nEOF\r\"", "line\\nEOF\\r"},
      {"", "\"\"", ""},
      {"'", "\"'\"", "'"},
  };
  for (const QuotingCase& each : cases) {
    SCOPED_TRACE(each.value.toStdString());
    EXPECT_EQ(ShellPathUtil::shelled(each.value), each.shellWord);
    EXPECT_EQ(ShellPath{each.value}.escapedForAppleScript(), each.appleScriptEscape);
    EXPECT_EQ(ShellPath{each.value}.quoted(), '"' + each.value + '"');
  }
}

// The shell word reaches a command as exactly the bytes it was made from,
// and names the real file of that name.
TEST(ShellPathTest, ShellWordReachesTheCommandLiterally) {
  ScriptSandbox sandbox;
  sandbox.addRecorder("record");
  QByteArray script;
  for (const QByteArray& name : ScriptSandbox::hostileNames()) {
    sandbox.writeFile(sandbox.pathInWork(name));
    script += "[ -e " + ShellPathUtil::shelled(name) + " ] && record -- " + ShellPathUtil::shelled(name) + "\n";
  }
  ScriptSandbox::Outcome outcome = sandbox.run(script);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  std::vector<ScriptSandbox::Arguments> calls = sandbox.calls("record");
  ASSERT_EQ(calls.size(), ScriptSandbox::hostileNames().size());
  for (size_t index = 0; index < calls.size(); ++index)
    EXPECT_EQ(calls[index], ScriptSandbox::Arguments({"--", ScriptSandbox::hostileNames()[index]}));
  EXPECT_FALSE(sandbox.wasPwned());
}

// An AppleScript literal stays on one line of the here-document, so no name
// can end it early, and the shell expands nothing inside it.
TEST(ShellPathTest, AppleScriptLiteralStaysInsideTheHereDocument) {
  ScriptSandbox sandbox;
  sandbox.addRecorder("osascript", true);
  sandbox.addRecorder("after");
  QByteArray expectedInput;
  QByteArray script;
  for (const QByteArray& name : ScriptSandbox::hostileNames()) {
    QByteArray line = "set param to " + ShellPathUtil::appleScriptLiteral(name);
    EXPECT_FALSE(line.contains('\n'));
    script += AppleScriptInBash::build([&line](AppleScriptInBash& builder) { builder.append(line); });
    expectedInput += line + '\n';
  }
  script += "after\n";
  ScriptSandbox::Outcome outcome = sandbox.run(script);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  EXPECT_EQ(sandbox.input("osascript"), expectedInput);
  EXPECT_EQ(sandbox.calls("osascript").size(), ScriptSandbox::hostileNames().size());
  EXPECT_EQ(sandbox.calls("after").size(), 1u);
  EXPECT_FALSE(sandbox.wasPwned());
}

TEST(AppleScriptInBashTest, BuildsBlocksLineByLine) {
  EXPECT_EQ(AppleScriptInBash::build([](AppleScriptInBash&) {}), "osascript << 'EOF'\nEOF\n");

  const QByteArray handler =
      "on error errorMessage number errorNumber\n"
      "   log (\"ZVERROR;1;\" & errorNumber & \"\n\" & errorMessage & \"\nZVERROREND\")\n"
      "end try\n";
  struct TellCase {
    void (AppleScriptInBash::*tell)(const AppleScriptInBash::Body&);
    QByteArray line;
  };
  const std::vector<TellCase> tells = {
      {&AppleScriptInBash::tellFinder, "tell application \"Finder\""},
      {&AppleScriptInBash::tellSystemPreferences, "tell application \"System Preferences\""},
      {&AppleScriptInBash::tellSystemEvents, "tell application \"System Events\""},
      {&AppleScriptInBash::tellNotes, "tell application \"Notes\""},
  };
  for (const TellCase& each : tells) {
    QByteArray text = AppleScriptInBash::build([&each](AppleScriptInBash& builder) {
      builder.tryBlock([&each](AppleScriptInBash& inner) {
        (inner.*each.tell)([](AppleScriptInBash& body) {
          body.append("delete x");
          body.activate();
        });
      });
    });
    EXPECT_EQ(text, "osascript << 'EOF'\ntry\n" + each.line + "\ndelete x\nactivate\nend tell\n" + handler + "EOF\n");
  }

  QByteArray stepwise;
  AppleScriptInBash builder(stepwise);
  AppleScriptInBash::Command::beginTry(builder);
  AppleScriptInBash::Command::endTry(builder);
  EXPECT_EQ(builder.text(), "try\n" + handler);
}

TEST(ASTextTest, DecodesOrChecksStoredFragments) {
  EXPECT_EQ(ASText::base64("end tell"), "ZW5kIHRlbGw=");
  EXPECT_EQ(ASText::text("ZW5kIHRlbGw="), QByteArray("end tell"));
  EXPECT_EQ(ASText::text("ZW5kIHRlbGw=", QByteArray("end tell")), QByteArray("end tell"));
  for (const QByteArray& broken : {QByteArray("ZW5k*HRlbGw="), QByteArray("ZW5kIH\nRlbGw="), QByteArray("/w==")}) {
    SCOPED_TRACE(broken.toStdString());  // "/w==" decodes to a byte that is not UTF-8
    EXPECT_FALSE(ASText::text(broken).has_value());
  }

  testing::internal::CaptureStdout();
  std::optional<QByteArray> checked = ASText::text("ZW5kIHRlbGw=", QByteArray("end try"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZW5kIHRyeQ==\n");
  EXPECT_EQ(checked, QByteArray("end try"));
}

}  // namespace

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "MultibyteLocales.h"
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

const std::vector<QuotingCase>& quotingCases() {
  static const std::vector<QuotingCase> cases = {
      {"plain", "'plain'", "plain"},
      {"a b\"c$d`e\\f", "'a b\"c$d`e\\f'", "a b\\\"c$d`e\\\\f"},
      {"line\nEOF\r", "'line\nEOF\r'", "line\\nEOF\\r"},
      {"", "''", ""},
      {"'", "''\\'''", "'"},
      {"it's 'here'", "'it'\\''s '\\''here'\\'''", "it's 'here'"},
      // A GBK character whose second byte is a backslash.
      {"\x81\x5c\"; touch pwned; #", "'\x81\x5c\"; touch pwned; #'", "\x81\\\\\\\"; touch pwned; #"},
  };
  return cases;
}

TEST(ShellPathTest, EscapesAsEachQuotingRequires) {
  for (const QuotingCase& each : quotingCases()) {
    SCOPED_TRACE(each.value.toStdString());
    EXPECT_EQ(ShellPathUtil::shelled(each.value), each.shellWord);
    EXPECT_EQ(ShellPath{each.value}.singleQuoted(), each.shellWord);
    EXPECT_EQ(ShellPath{each.value}.escapedForAppleScript(), each.appleScriptEscape);
    EXPECT_EQ(ShellPathUtil::appleScriptLiteral(each.value), '"' + each.appleScriptEscape + '"');
  }
  EXPECT_EQ(ShellPathUtil::shelledPath(QStringLiteral("/tmp/it's here")), "'/tmp/it'\\''s here'");
}

// Each name, as a file in the working folder, is tested and handed to a
// command by its shell word: every call must carry exactly the name's bytes,
// and nothing of any name may run.
void expectShellWordsReachTheCommand(ScriptSandbox& sandbox) {
  std::vector<QByteArray> names = MultibyteLocales::everyHostileName();
  for (const QuotingCase& each : quotingCases())
    if (!each.value.isEmpty()) names.push_back(each.value);
  sandbox.addRecorder("record");
  QByteArray script;
  std::vector<ScriptSandbox::Arguments> expected;
  for (const QByteArray& name : names) {
    sandbox.writeFile(sandbox.pathInWork(name));
    script += "[ -e " + ShellPathUtil::shelled(name) + " ] && record -- " + ShellPathUtil::shelled(name) + "\n";
    expected.push_back({"--", name});
  }
  ScriptSandbox::Outcome outcome = sandbox.run(script);
  EXPECT_FALSE(sandbox.wasPwned());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  EXPECT_EQ(sandbox.calls("record"), expected);
}

TEST(ShellPathTest, ShellWordReachesTheCommandLiterally) {
  ScriptSandbox sandbox;
  expectShellWordsReachTheCommand(sandbox);
}

// In GBK, Big5 and Shift-JIS bash reads a character that ends in 0x5C as
// one character, so no backslash escape may follow it; the shell word holds
// all the same, as root's bash reads it in the user's locale.
TEST(ShellPathTest, ShellWordReachesTheCommandLiterallyInMultibyteLocales) {
  const MultibyteLocales& multibyte = MultibyteLocales::shared();
  if (multibyte.locales().empty()) GTEST_SKIP() << multibyte.missing();
  for (const MultibyteLocales::Locale& locale : multibyte.locales()) {
    SCOPED_TRACE(locale.name.toStdString());
    ScriptSandbox sandbox;
    multibyte.applyTo(sandbox, locale);
    expectShellWordsReachTheCommand(sandbox);
  }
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

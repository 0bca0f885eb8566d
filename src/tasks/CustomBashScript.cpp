/*
 * Makes small scripts from shell commands and generated AppleScript, and runs most of them through
 * one replaceable runner. The text functions only build the script; the operations pass that text
 * to run(), which wraps it in a CustomBashScript and gives it to the current runner. The runner is
 * shared by the whole process and guarded by a mutex. Small adapters turn the runner's outcome
 * into the simpler answer each caller expects.
 */
#include "tasks/CustomBashScript.h"

#include <mutex>

#include "tasks/ASText.h"
#include "tasks/AppleScriptInBash.h"
#include "tasks/BashTaskFactoryScriptRunner.h"
#include "tasks/ShellPathUtil.h"

namespace {
// The login-item AppleScript lines, in base64 (their plain text beside each).
constexpr const char* kSetParamTo = "c2V0IHBhcmFtIHRv";  // set param to
constexpr const char* kDeleteLoginItem = "ZGVsZXRlIGxvZ2luIGl0ZW0gcGFyYW0=";  // delete login item param
//    reveal anchor "startupItemsPref" of pane id "com.apple.preferences.users"
constexpr const char* kRevealLoginItems =
    "ICAgcmV2ZWFsIGFuY2hvciAic3RhcnR1cEl0ZW1zUHJlZiIgb2YgcGFuZSBpZCAiY29tLmFwcGxlLnByZWZlcmVuY2VzLnVzZXJzIg==";
//    get the properties of every login item
constexpr const char* kGetLoginItems = "ICAgZ2V0IHRoZSBwcm9wZXJ0aWVzIG9mIGV2ZXJ5IGxvZ2luIGl0ZW0=";

// Hold this lock for every use of customScriptRunner(), which returns a reference to the shared
// pointer itself and not a copy.
std::mutex customScriptRunnerLock;
std::shared_ptr<ScriptRunner>& customScriptRunner() {
  static std::shared_ptr<ScriptRunner> runner = std::make_shared<BashTaskFactoryScriptRunner>();
  return runner;
}
}  // namespace

std::shared_ptr<CustomBashScript> CustomBashScript::waitSeconds(const QByteArray& seconds) {
  // Quoted like any word handed in: whatever the caller passes stays an
  // argument of sleep.
  return std::make_shared<CustomBashScript>("sleep " + ShellPathUtil::shelled(seconds), false);
}

// The "--" ends the options, so a path that begins with a dash is still taken as a path.
std::shared_ptr<CustomBashScript> CustomBashScript::open(const QByteArray& path) {
  return std::make_shared<CustomBashScript>("open -- " + ShellPathUtil::shelled(path), false);
}

void CustomBashScript::setRunner(std::shared_ptr<ScriptRunner> runner) {
  std::lock_guard guard(customScriptRunnerLock);
  // Setting null brings back the default runner, so the pointer is never null and run() can use it
  // unchecked.
  customScriptRunner() = runner ? std::move(runner) : std::make_shared<BashTaskFactoryScriptRunner>();
}

void CustomBashScript::run(QByteArray script, bool requireAdminPrivileges, std::optional<double> timeout,
                           ScriptRunner::Completion completion) {
  // Only the pointer is copied under the lock, and the runner is called after the lock is
  // released. Otherwise a runner that called setRunner or started another script on the same
  // thread would block on a mutex it already holds. The copy also keeps a runner alive if it is
  // replaced while it is being called.
  std::shared_ptr<ScriptRunner> runner;
  {
    std::lock_guard guard(customScriptRunnerLock);
    runner = customScriptRunner();
  }
  // Callers such as runKillAllPreferences want no answer; an empty lambda lets the runner call the
  // completion without a check.
  if (!completion) completion = [](const ScriptRunner::Outcome&) {};
  runner->run(std::make_shared<CustomBashScript>(std::move(script), requireAdminPrivileges), timeout,
              std::move(completion));
}

namespace {
// Passes on only the taskPerformed flag and drops any errors. The caller's completion is tested
// inside, because the wrapper itself is never empty and run() cannot see that it holds nothing.
ScriptRunner::Completion reportingPerformed(std::function<void(bool)> completion) {
  return [completion = std::move(completion)](const ScriptRunner::Outcome& outcome) {
    if (completion) completion(outcome.taskPerformed);
  };
}

// Ignores the outcome, so a script that failed counts as ended too.
ScriptRunner::Completion reportingEnd(std::function<void()> completion) {
  return [completion = std::move(completion)](const ScriptRunner::Outcome&) {
    if (completion) completion();
  };
}
}  // namespace

// Nothing reads the dock's settings on the systems we run on; the text is
// kept as it is, and the command finds nothing to run.
void CustomBashScript::runBashTaskToSynchronizeDockDefaultsUsingPlistAtPath(const QByteArray& path,
                                                                            std::function<void(bool)> completion) {
  run(synchronizeDockDefaultsText(path), false, std::nullopt, reportingPerformed(std::move(completion)));
}

// The path is quoted so that it remains a single argument even with spaces in it.
QByteArray CustomBashScript::synchronizeDockDefaultsText(const QByteArray& path) {
  return "defaults import com.apple.dock " + ShellPathUtil::shelled(path);
}

void CustomBashScript::runKillAllPreferences() { run("killall cfprefsd", false, std::nullopt, {}); }

// The code runs exactly as given, as the user. Nothing is quoted here, so the caller must pass
// finished shell text.
void CustomBashScript::changeLoginItemsByCode(const QByteArray& code, std::function<void(bool)> completion) {
  run(code, false, std::nullopt, reportingPerformed(std::move(completion)));
}

// The one operation here whose caller decides about administrator rights; the others always run
// without them.
void CustomBashScript::changeLaunchAgentByCode(const QByteArray& code, bool usingPrivileges,
                                               std::function<void(bool)> completion) {
  run(code, usingPrivileges, std::nullopt, reportingPerformed(std::move(completion)));
}

QByteArray CustomBashScript::removeUserLoginItemText(const QByteArray& name) {
  return AppleScriptInBash::build([&name](AppleScriptInBash& builder) {
    // The assignment must come first: the fragment appended in the block below deletes the login
    // item named by `param`, the variable set here. The name itself is added as an AppleScript
    // literal and not as raw text.
    QByteArray setParam = ASText::text(kSetParamTo).value_or(QByteArray());
    builder.append(setParam + ' ' + ShellPathUtil::appleScriptLiteral(name));
    builder.tryBlock([](AppleScriptInBash& block) {
      block.tellSystemEvents([](AppleScriptInBash& events) { events.appendFragment(kDeleteLoginItem); });
    });
  });
}

void CustomBashScript::removeUserLoginItemWithName(const QByteArray& name,
                                                   std::function<void(bool, std::optional<Error>)> completion) {
  run(removeUserLoginItemText(name), false, std::nullopt,
      [completion = std::move(completion)](const ScriptRunner::Outcome& outcome) {
        if (!completion) return;
        // Errors outweigh the performed flag. An outcome with taskPerformed true and one error
        // gives false with that error; one with taskPerformed false and no errors gives false with
        // no error.
        if (!outcome.errors.isEmpty())
          completion(false, outcome.errors.first());
        else
          completion(outcome.taskPerformed, std::nullopt);
      });
}

QByteArray CustomBashScript::openLoginItemsText() {
  return AppleScriptInBash::build([](AppleScriptInBash& builder) {
    builder.tryBlock([](AppleScriptInBash& block) {
      block.tellSystemPreferences([](AppleScriptInBash& preferences) {
        preferences.appendFragment(kRevealLoginItems);
        preferences.activate();
      });
    });
  });
}

void CustomBashScript::openLoginItemsInSystemPreferencesWithCompletion(std::function<void()> completion) {
  run(openLoginItemsText(), false, std::nullopt, reportingEnd(std::move(completion)));
}

QByteArray CustomBashScript::preloadLoginItemsText() {
  return AppleScriptInBash::build([](AppleScriptInBash& builder) {
    builder.tryBlock([](AppleScriptInBash& block) {
      block.tellSystemEvents([](AppleScriptInBash& events) { events.appendFragment(kGetLoginItems); });
    });
  });
}

// Only older systems needed the login items read ahead, with a time-out of
// five seconds; ours answers as the newest.
void CustomBashScript::preloadPreferencesLoginItemsWithCompletion(std::function<void()> completion) {
  // This runs on the caller's own thread, before the function returns, so the caller must be ready
  // for the answer by then.
  if (completion) completion();
}

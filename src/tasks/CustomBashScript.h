#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Error.h"
#include "tasks/BashScript.h"
#include "tasks/ScriptRunner.h"

// A script whose text is given whole. Its class operations make the few
// small scripts the application needs; those that run them hand them to the
// runner set with setRunner, not forced to the AppleScript start.
class CustomBashScript : public BashScript {
 public:
  CustomBashScript(QByteArray script, bool requireAdminPrivileges)
      : script_(std::move(script)), requireAdminPrivileges_(requireAdminPrivileges) {}

  bool requireAdminPrivileges() const override { return requireAdminPrivileges_; }
  void setRequireAdminPrivileges(bool value) { requireAdminPrivileges_ = value; }
  bool allowBackgroundBuild() const override { return true; }
  QByteArray buildScript() const override { return script_; }
  const QByteArray& script() const { return script_; }

  // Made, not run.
  static std::shared_ptr<CustomBashScript> waitSeconds(const QByteArray& seconds);
  static std::shared_ptr<CustomBashScript> open(const QByteArray& path);

  // Run as the user; each completion arrives on the main thread.
  static void runBashTaskToSynchronizeDockDefaultsUsingPlistAtPath(const QByteArray& path,
                                                                   std::function<void(bool)> completion);
  static void runKillAllPreferences();
  static void changeLoginItemsByCode(const QByteArray& code, std::function<void(bool)> completion);
  static void changeLaunchAgentByCode(const QByteArray& code, bool usingPrivileges,
                                      std::function<void(bool)> completion);
  // False and the first error when the script reported errors, otherwise
  // whether it ran and no error.
  static void removeUserLoginItemWithName(const QByteArray& name,
                                          std::function<void(bool, std::optional<Error>)> completion = {});
  // Called once the task has ended, whatever its result.
  static void openLoginItemsInSystemPreferencesWithCompletion(std::function<void()> completion = {});
  // There is nothing to preload on the systems we run on: the completion is
  // called at once and nothing runs.
  static void preloadPreferencesLoginItemsWithCompletion(std::function<void()> completion = {});

  // The scripts' texts, as the operations above run them.
  static QByteArray synchronizeDockDefaultsText(const QByteArray& path);
  static QByteArray removeUserLoginItemText(const QByteArray& name);
  static QByteArray openLoginItemsText();
  static QByteArray preloadLoginItemsText();

  // Who runs the scripts of the class operations: by default (and after
  // setting none) a task factory over the application's task manager.
  static void setRunner(std::shared_ptr<ScriptRunner> runner);

 private:
  static void run(QByteArray script, bool requireAdminPrivileges, std::optional<double> timeout,
                  ScriptRunner::Completion completion);

  QByteArray script_;
  bool requireAdminPrivileges_;
};

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "foundation/Error.h"
#include "rootstart/RootChannel.h"
#include "runtime/UserScriptTask.h"
#include "tasks/AdminPasswordPrompt.h"
#include "tasks/AppleScript.h"
#include "tasks/AppleScriptsManager2Delegate.h"
#include "tasks/ScriptsFolderAccessPanel.h"

// The one runner of the hosted handler and of administrator runs. A run
// with the user's own rights installs the handler (a bash script of ours,
// packed in the application's resources) as a file in the Application
// Scripts folder, runs it with the call's strings and delivers its reply.
// An administrator run asks for the password and starts sudo itself
// (SudoRun): the handler, an ordinary process of the user, never holds the
// password, root's text or the root shell loop's channel.
//
// The installed file is kept byte for byte the unpacked resource (otherwise
// it is written again), but bash never reads it: the handler runs from the
// unpacked text in memory, which no other process can change between the
// check and the run. Overlapping calls share the file through a use count:
// the last call to end removes it.
class AppleScriptsManager2 {
 public:
  // Success and the integer the handler printed (an administrator run: the
  // id of the sudo it started); false and none when the run could not
  // start, was refused or was cancelled, and then, when the
  // user cancelled the password or gave a wrong one three times, why
  // (AdminAuthorizationError).
  using Completion =
      std::function<void(bool success, std::optional<qint64> reply, const std::optional<Error>& refusal)>;
  // A wrong password may be given again this many times in all.
  static constexpr int kPasswordTries = 3;

  // What an administrator run needs besides the call's strings: what the
  // password is for, the text root runs (root gets the text itself and
  // never reads the script's file), and the root shell loop's channel when
  // the run starts the loop.
  struct AdminRun {
    QString reason;
    std::shared_ptr<RootChannel> channel;
    QByteArray scriptText;
  };
  using InstallCompletion = std::function<void(std::optional<QString> scriptPath)>;

  struct Configuration {
    // The Application Scripts folder, made (mode 0700) when missing.
    QString scriptsFolder;
    // Where the packed resources are, and the handler's text once unpacked.
    QString resourceFolder = QStringLiteral(":/protected");
    std::function<std::optional<QByteArray>(const AppleScript& script, const QString& resourcePath)> unpack;
    UserScriptTask::Environment environment;

    // The application's folders, its stand-ins beside the executable and
    // the resource's own hash check.
    static Configuration application();
    // Unpacks a packed resource and answers it only when it is the handler
    // this program was built with.
    static std::optional<QByteArray> unpackBuiltHandler(const AppleScript& script, const QString& resourcePath);
  };

  // "VestrelLaunchScript" from "astask3.db".
  static AppleScript launchScript();
  // The application's runner, made on first use from any thread.
  static AppleScriptsManager2& shared();
  // The stand-ins' folder beside the executable.
  static QString standInsFolder();

  explicit AppleScriptsManager2(Configuration configuration);

  // Where the handler is installed; the folder stays once made.
  const QString& scriptsFolder() const { return configuration_.scriptsFolder; }

  // Held weakly; without one every administrator run is cancelled.
  void setAdminPasswordPrompt(std::weak_ptr<AdminPasswordPrompt> prompt);
  // Brings the password prompt's window forward when it is on screen;
  // false without a prompt. Main thread.
  bool bringAdminPasswordPromptForward();

  // Runs the handler with `arguments` (script, "adm" or "", prompt, output).
  // Call on the main thread; `completion` is called once, on the main thread.
  // An administrator run asks for the password, and again after a wrong one,
  // up to kPasswordTries tries in all, and runs `adminRun.scriptText` as
  // root, its output into the fourth argument's file (or the loop on its
  // channel).
  void execute(const AppleScript& script, const QStringList& arguments,
               std::weak_ptr<AppleScriptsManager2Delegate> delegate, Completion completion,
               AdminRun adminRun = {});
  // Makes sure the handler file is installed and counts one use of it;
  // answers its path (release it with releaseInstalled) or none.
  void install(const AppleScript& script, std::weak_ptr<AppleScriptsManager2Delegate> delegate,
               InstallCompletion completion);
  // Lets the user grant access to `folder` in the panel set below; without
  // a panel the answer is 0 at once. Main thread.
  void requestScriptsFolderAccess(const QString& folder, ScriptsFolderAccessPanel::Response completion);
  // Held weakly.
  void setScriptsFolderAccessPanel(std::weak_ptr<ScriptsFolderAccessPanel> panel);
  // Ends one use of an installed file; the last removes it.
  void releaseInstalled(const QString& scriptPath);

 private:
  std::optional<QString> installOnce(const AppleScript& script);
  std::optional<QByteArray> unpackedText(const AppleScript& script);
  using HandlerReply = std::function<void(const UserScriptTask::Reply& reply)>;
  void runHandler(const AppleScript& script, const QList<QByteArray>& arguments, HandlerReply reply);
  void runAsAdministrator(const QByteArray& outputPath, const QString& promptText, const AdminRun& adminRun,
                          Completion answer);
  void runAsRoot(const AdminRun& adminRun, const QByteArray& outputPath, std::shared_ptr<std::vector<char>> password,
                 HandlerReply reply);
  std::shared_ptr<AdminPasswordPrompt> passwordPrompt();

  Configuration configuration_;
  std::mutex lock_;
  std::map<QString, int> uses_;
  std::map<QString, QByteArray> unpacked_;
  std::weak_ptr<AdminPasswordPrompt> prompt_;
  std::weak_ptr<ScriptsFolderAccessPanel> folderAccessPanel_;
};

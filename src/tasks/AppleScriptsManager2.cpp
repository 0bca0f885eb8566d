#include "tasks/AppleScriptsManager2.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "files/CheckedFileSave.h"
#include "foundation/PathsGenerator.h"
#include "rootstart/SudoRun.h"
#include "runtime/BackgroundWork.h"
#include "runtime/HelperPrograms.h"
#include "runtime/MainThread.h"
#include "tasks/AdminAuthorizationError.h"
#include "tasks/AppleScriptsManager2Localizable.h"
#include "tasks/DataDecompressor.h"
#include "tasks/TempFileManager.h"

namespace {

constexpr const char* kScriptsFolderName = "Application Scripts";

// The folder, made when missing, owned by the user alone; none when it
// cannot be made or something other than a folder is in its place.
std::optional<QString> privateScriptsFolder(const QString& folder) {
  if (folder.isEmpty()) return std::nullopt;
  if (TempFileManager::isFileAtPathSymbolicLink(folder)) return std::nullopt;
  if (!QDir().mkpath(folder)) return std::nullopt;
  if (::chmod(QFile::encodeName(folder).constData(), 0700) != 0) return std::nullopt;
  return folder;
}

bool holdsExactly(const QString& path, const QByteArray& text) {
  if (TempFileManager::isFileAtPathSymbolicLink(path)) return false;
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.size() == text.size() && file.readAll() == text;
}

bool writePrivately(const QString& path, const QByteArray& text) {
  return CheckedFileSave::replaceFile(path, text, QFileDevice::ReadOwner | QFileDevice::WriteOwner).isEmpty();
}

QList<QByteArray> argumentBytes(const QStringList& arguments) {
  QList<QByteArray> bytes;
  for (const QString& argument : arguments) bytes.append(QFile::encodeName(argument));
  return bytes;
}

}  // namespace

AppleScript AppleScriptsManager2::launchScript() {
  return {QStringLiteral("VestrelLaunchScript"), QStringLiteral("astask3"), QStringLiteral("db")};
}

QString AppleScriptsManager2::standInsFolder() { return HelperPrograms::folder(); }

AppleScriptsManager2::Configuration AppleScriptsManager2::Configuration::application() {
  Configuration configuration;
  const QString applicationFolder = PathsGenerator::GetInstance().buildApplicationFolderPathInApplicationSupport();
  if (!applicationFolder.isEmpty()) configuration.scriptsFolder = applicationFolder + '/' + kScriptsFolderName;
  configuration.unpack = &Configuration::unpackBuiltHandler;
  configuration.environment = UserScriptTask::Environment::system(standInsFolder());
  return configuration;
}

std::optional<QByteArray> AppleScriptsManager2::Configuration::unpackBuiltHandler(const AppleScript&,
                                                                                  const QString& resourcePath) {
  return DataDecompressor::decompressResource(resourcePath, QByteArrayLiteral(TREVANT_HANDLER_SHA256));
}

AppleScriptsManager2& AppleScriptsManager2::shared() {
  static AppleScriptsManager2 manager(Configuration::application());
  return manager;
}

AppleScriptsManager2::AppleScriptsManager2(Configuration configuration) : configuration_(std::move(configuration)) {}

void AppleScriptsManager2::requestScriptsFolderAccess(const QString& folder,
                                                      ScriptsFolderAccessPanel::Response completion) {
  std::shared_ptr<ScriptsFolderAccessPanel> panel;
  {
    std::lock_guard guard(lock_);
    panel = folderAccessPanel_.lock();
  }
  if (!panel) {
    if (completion) completion(0);
    return;
  }
  panel->beginSheet(folder, AppleScriptsManager2Localizable::message(), AppleScriptsManager2Localizable::prompt(),
                    std::move(completion));
}

void AppleScriptsManager2::setScriptsFolderAccessPanel(std::weak_ptr<ScriptsFolderAccessPanel> panel) {
  std::lock_guard guard(lock_);
  folderAccessPanel_ = std::move(panel);
}

void AppleScriptsManager2::setAdminPasswordPrompt(std::weak_ptr<AdminPasswordPrompt> prompt) {
  std::lock_guard guard(lock_);
  prompt_ = std::move(prompt);
}

bool AppleScriptsManager2::bringAdminPasswordPromptForward() {
  std::shared_ptr<AdminPasswordPrompt> asker;
  {
    std::lock_guard guard(lock_);
    asker = prompt_.lock();
  }
  return asker && asker->bringForwardIfVisible();
}

std::optional<QByteArray> AppleScriptsManager2::unpackedText(const AppleScript& script) {
  const QString resourcePath = configuration_.resourceFolder + '/' + script.resourceFileName();
  auto known = unpacked_.find(resourcePath);
  if (known != unpacked_.end()) return known->second;
  if (!configuration_.unpack) return std::nullopt;
  std::optional<QByteArray> text = configuration_.unpack(script, resourcePath);
  if (text) unpacked_.emplace(resourcePath, *text);
  return text;
}

std::optional<QString> AppleScriptsManager2::installOnce(const AppleScript& script) {
  std::lock_guard guard(lock_);
  const std::optional<QString> folder = privateScriptsFolder(configuration_.scriptsFolder);
  if (!folder) return std::nullopt;
  const std::optional<QByteArray> text = unpackedText(script);
  if (!text) return std::nullopt;
  const QString path = *folder + '/' + script.installedFileName();
  // Checked on every call, in use or not: the file is what runs with the
  // password on its standard input.
  if (!holdsExactly(path, *text)) {
    QFile::remove(path);
    if (!writePrivately(path, *text) || !holdsExactly(path, *text)) return std::nullopt;
  }
  ++uses_[path];
  return path;
}

void AppleScriptsManager2::releaseInstalled(const QString& scriptPath) {
  std::lock_guard guard(lock_);
  auto found = uses_.find(scriptPath);
  if (found == uses_.end()) return;
  if (--found->second > 0) return;
  uses_.erase(found);
  QFile::remove(scriptPath);
}

void AppleScriptsManager2::install(const AppleScript& script, std::weak_ptr<AppleScriptsManager2Delegate> delegate,
                                   InstallCompletion completion) {
  if (std::optional<QString> path = installOnce(script)) {
    completion(path);
    return;
  }
  std::shared_ptr<AppleScriptsManager2Delegate> asked = delegate.lock();
  if (!asked) {
    completion(std::nullopt);
    return;
  }
  asked->appleScriptsManagerNeedAccessToScriptsFolderWithFolder(
      configuration_.scriptsFolder, [this, script, delegate, completion](bool tryAgain) {
        if (!tryAgain) {
          completion(std::nullopt);
          return;
        }
        MainThread::dispatchAsync([this, script, delegate, completion] { install(script, delegate, completion); });
      });
}

std::shared_ptr<AdminPasswordPrompt> AppleScriptsManager2::passwordPrompt() {
  std::lock_guard guard(lock_);
  return prompt_.lock();
}

void AppleScriptsManager2::execute(const AppleScript& script, const QStringList& arguments,
                                   std::weak_ptr<AppleScriptsManager2Delegate> delegate, Completion completion,
                                   AdminRun adminRun) {
  auto answer = [completion = std::move(completion)](bool success, std::optional<qint64> reply,
                                                     const std::optional<Error>& refusal) {
    MainThread::dispatchAsync([completion, success, reply, refusal] {
      if (completion) completion(success, reply, refusal);
    });
  };
  // The handler runs only with the user's own rights; root is started by
  // this process alone.
  if (arguments.value(1) == QStringLiteral("adm")) {
    runAsAdministrator(QFile::encodeName(arguments.value(3)), arguments.value(2), adminRun, answer);
    return;
  }
  install(script, delegate, [this, script, arguments, answer](std::optional<QString> scriptPath) {
    if (!scriptPath) {
      answer(false, std::nullopt, std::nullopt);
      return;
    }
    runHandler(script, argumentBytes(arguments), [this, path = *scriptPath, answer](const UserScriptTask::Reply& reply) {
      releaseInstalled(path);
      answer(reply.success, reply.value, std::nullopt);
    });
  });
}

// Each try's password goes to sudo, started here; a refused one leaves the
// prompt on screen for the next try, up to the last.
void AppleScriptsManager2::runAsAdministrator(const QByteArray& outputPath, const QString& promptText,
                                              const AdminRun& adminRun, Completion answer) {
  std::shared_ptr<AdminPasswordPrompt> asker = passwordPrompt();
  if (!asker) {  // nobody to ask: as if cancelled, nothing run
    answer(false, std::nullopt, AdminAuthorizationError::cancelled());
    return;
  }
  auto tries = std::make_shared<int>(0);
  std::weak_ptr<AdminPasswordPrompt> weakAsker = asker;
  auto finish = [answer, weakAsker](const UserScriptTask::Reply& reply, const std::optional<Error>& refusal) {
    if (auto told = weakAsker.lock()) told->endRequest();
    answer(reply.success, reply.value, refusal);
  };
  const AdminPasswordPrompt::Request request{promptText, adminRun.reason};
  asker->requestAdminPassword(request, [=, this](std::shared_ptr<std::vector<char>> password) {
    if (!password) {  // cancelled: the prompt has gone by itself
      answer(false, std::nullopt, AdminAuthorizationError::cancelled());
      return;
    }
    ++*tries;
    runAsRoot(adminRun, outputPath, std::move(password), [=](const UserScriptTask::Reply& reply) {
      if (reply.errorNumber != SudoRun::kPasswordRefusedStatus) return finish(reply, std::nullopt);
      if (*tries >= kPasswordTries) return finish(reply, AdminAuthorizationError::authenticationFailed());
      if (auto told = weakAsker.lock()) return told->passwordRefused();
      finish(reply, AdminAuthorizationError::authenticationFailed());
    });
  });
}

// Off the main thread: sudo first checks the password alone (a refused one
// must never reach the loop's channel, where sudo would read it before the
// right one of a later try), then runs the text. The reply is sudo's
// process id, which is waited for here; it is handed to `reply` on the main
// thread.
void AppleScriptsManager2::runAsRoot(const AdminRun& adminRun, const QByteArray& outputPath,
                                     std::shared_ptr<std::vector<char>> password, HandlerReply reply) {
  BackgroundWork::start([sudo = SudoRun(configuration_.environment.sudoProgram), adminRun, outputPath, password,
                         reply = std::move(reply)]() mutable {
    UserScriptTask::Reply answered;
    answered.errorNumber = sudo.checkPassword(*password);
    if (answered.errorNumber == 0) {
      const pid_t pid = adminRun.channel ? sudo.startLoop(adminRun.scriptText, *adminRun.channel, *password)
                                         : sudo.startTask(adminRun.scriptText, outputPath, *password);
      answered.success = pid > 0;
      answered.errorNumber = pid > 0 ? 0 : -1;
      if (pid > 0) {
        answered.value = pid;
        SudoRun::reapWhenEnded(pid);
      }
    }
    SudoRun::wipe(*password);
    // The reply goes back whole, with all it holds of the caller's (the
    // prompt, the count of tries, the completion): released on the main
    // thread, which reads them, never on this one.
    MainThread::dispatchAsync([reply = std::move(reply), answered] { reply(answered); });
  });
}

// The handler runs from the unpacked text, the same bytes the installed
// file was checked against.
void AppleScriptsManager2::runHandler(const AppleScript& script, const QList<QByteArray>& arguments,
                                      HandlerReply reply) {
  std::optional<QByteArray> text;
  {
    std::lock_guard guard(lock_);
    text = unpackedText(script);
  }
  BackgroundWork::start([this, text, arguments, reply] {
    if (!text) {
      UserScriptTask::Reply failed;
      failed.errorNumber = -1;
      return reply(failed);
    }
    const UserScriptTask task(*text, configuration_.environment);
    reply(task.execute(arguments));
  });
}

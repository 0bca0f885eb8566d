#include "StandInRun.h"

#include <grp.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>

#include "ReachableCopy.h"

QString standInsFolderFor(const std::optional<StandInUser>& user, QString* why) {
  if (!user) return QStringLiteral(TREVANT_STANDINS_DIR);
  return ReachableCopy::of(QStringLiteral(TREVANT_STANDINS_DIR), why);
}

StandInRun runWithStandIns(const QByteArray& script, const QString& home, std::optional<StandInUser> user) {
  QString why;
  const QString standIns = standInsFolderFor(user, &why);
  if (standIns.isEmpty()) return {-1, {}, why.toUtf8()};
  QProcess bash;
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PATH"), standIns + QStringLiteral(":/usr/bin:/bin"));
  environment.insert(QStringLiteral("HOME"), home);
  // The stand-ins follow the session's home, as the application does, and
  // the data and configuration folders the session names: a session of the
  // home given here, whoever runs it.
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  bash.setProcessEnvironment(environment);
  // Through a file: the text may hold bytes that are not UTF-8.
  const QString scriptPath = home + QStringLiteral("/script.sh");
  QFile file(scriptPath);
  if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size()) return {};
  file.close();
  if (user) {
    if (::chown(QFile::encodeName(scriptPath).constData(), user->uid, user->gid) != 0) return {};
    bash.setChildProcessModifier([user] {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(user->gid, user->gid, user->gid) != 0 ||
          ::setresuid(user->uid, user->uid, user->uid) != 0)
        ::_exit(126);
    });
  }
  bash.setWorkingDirectory(home);
  bash.start(QStringLiteral("/bin/bash"), {scriptPath});
  bash.closeWriteChannel();
  bash.waitForFinished(-1);
  return {bash.exitCode(), bash.readAllStandardOutput(), bash.readAllStandardError()};
}

namespace {
// One shell word: the bytes in single quotes, each quote written as '\''.
QByteArray standInWord(const QByteArray& bytes) {
  QByteArray word = "'";
  for (const char byte : bytes) word += byte == '\'' ? QByteArray("'\\''") : QByteArray(1, byte);
  return word + "'";
}
}  // namespace

QByteArray helperInput(const QList<QByteArray>& words) {
  QByteArray input;
  for (const QByteArray& word : words) input += word + '\0';
  return input;
}

StandInRun runStandIn(const QByteArray& program, const QList<QByteArray>& arguments, const QString& home,
                      std::optional<StandInUser> user) {
  const QByteArray command = standInWord(QFile::encodeName(standInsFolderFor(user, nullptr)) + "/" + program);
  QByteArray words;
  for (const QByteArray& argument : arguments) words += ' ' + standInWord(argument);
  if (program != "trevant-trash" && program != "trevant-remove") return runWithStandIns("exec " + command + words + '\n', home, user);
  // printf is bash's own: the words are on no command line but bash's.
  const QByteArray printed = arguments.isEmpty() ? QByteArray(": |") : "printf '%s\\0'" + words + " |";
  return runWithStandIns(printed + ' ' + command + '\n', home, user);
}

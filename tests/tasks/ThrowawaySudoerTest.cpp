#include <gtest/gtest.h>
#include <linux/fs.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandLineWatch.h"
#include "EventLoop.h"
#include "FileContent.h"
#include "GoneProcess.h"
#include "InodeFlags.h"
#include "NewTestRun.h"
#include "ReachableCopy.h"
#include "RunningProcess.h"
#include "ScratchMount.h"
#include "TempDir.h"
#include "TestRunId.h"
#include "TestRunLeftovers.h"
#include "TestRunNames.h"

namespace {

// How long a run as the sudoer may take.
constexpr int kRunLimitMs = 120000;

// Runs a system tool to its end; answers whether it exited 0.
bool runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted()) return false;
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(-1);
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A password made afresh for each run: `words` and random letters, so that no
// account ever has a password written anywhere.
QByteArray freshPassword(const QByteArray& words) {
  QByteArray random(16, '\0');
  for (char& c : random) c = char('a' + QRandomGenerator::system()->bounded(26));
  return words + ' ' + random;
}

// Why no throwaway sudoer can be made here, if none can.
std::optional<std::string> whyNoThrowawaySudoer() {
  for (const char* tool : {"/usr/sbin/useradd", "/usr/sbin/userdel", "/usr/sbin/chpasswd", "/usr/sbin/visudo",
                           "/usr/bin/setpriv", "/usr/bin/sudo"}) {
    if (!QFileInfo(QString::fromLatin1(tool)).isExecutable()) return std::string("a throwaway sudoer needs ") + tool;
  }
  if (geteuid() != 0) return "a throwaway sudoer needs root to be made";
  if (!QFileInfo(QStringLiteral("/etc/sudoers.d")).isDir()) return "sudo reads no /etc/sudoers.d";
  return std::nullopt;
}

// A user with a known password who may run anything through sudo, for the
// life of the object: made by useradd and chpasswd, allowed by a sudoers
// drop-in checked with visudo. The destructor removes the drop-in first and
// then the user, whatever the test did in between; a run killed before
// leaves both to its parent (see TestRunLeftovers).
class ThrowawaySudoer {
 public:
  ThrowawaySudoer(const QByteArray& password)
      : name_(QString::fromStdString(TestRunLeftovers::accountName('t'))),
        dropIn_(QString::fromStdString(TestRunLeftovers::sudoersDropIn())) {
    userMade_ = runTool("/usr/sbin/useradd", {"--no-create-home", "--shell", "/bin/bash", "--comment",
                                              QString::fromStdString(TestRunLeftovers::accountComment()), name_});
    if (!userMade_) return;
    if (!runTool("/usr/sbin/chpasswd", {}, name_.toUtf8() + ':' + password + '\n')) return;
    // Written inside the drop-ins' folder under a name sudo skips (it reads
    // no file whose name holds a '.'), and checked before it takes the
    // drop-in's name.
    const QString draft = dropIn_ + ".draft";
    QFile file(draft);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QByteArray::fromStdString(TestRunLeftovers::dropInMark()) + '\n' + name_.toUtf8() +
               " ALL=(ALL:ALL) ALL\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    if (runTool("/usr/sbin/visudo", {"-cf", draft}) && QFile::rename(draft, dropIn_)) ready_ = true;
    QFile::remove(draft);
  }
  ~ThrowawaySudoer() {
    QFile::remove(dropIn_);
    if (userMade_) runTool("/usr/sbin/userdel", {name_});
  }
  ThrowawaySudoer(const ThrowawaySudoer&) = delete;
  ThrowawaySudoer& operator=(const ThrowawaySudoer&) = delete;

  bool ready() const { return ready_; }
  const QString& name() const { return name_; }
  const QString& dropIn() const { return dropIn_; }

 private:
  QString name_;
  QString dropIn_;
  bool userMade_ = false;
  bool ready_ = false;
};

// The helper and the stand-ins as the sudoer finds them: copies in a folder
// every user may enter, since the build may lie where the sudoer cannot.
struct SudoerPrograms {
  QString helper;
  QString standIns;
  QString why;
  bool ready() const { return !helper.isEmpty() && !standIns.isEmpty(); }
};

SudoerPrograms reachableSudoerPrograms() {
  SudoerPrograms programs;
  programs.helper = ReachableCopy::of(QStringLiteral(TREVANT_HOSTED_ADMIN_RUN), &programs.why);
  programs.standIns = ReachableCopy::of(QStringLiteral(TREVANT_STANDINS_DIR), &programs.why);
  return programs;
}

// A run through the hosted handler as that user, the password on the
// helper's standard input: the line it printed, the user the task ran as,
// and the user that ran the text another process of the sudoer wrote over
// the run's files while the password was asked, if any did.
struct SudoerRun {
  QByteArray printed;
  QByteArray taskUid;
  QByteArray rewrittenTextUid;
};

// A folder of the sudoer's own in `work`, which it passes through and no
// further.
QString sudoersFolder(const TempDir& work, const ThrowawaySudoer& sudoer) {
  QFile::setPermissions(work.qpath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
  const QString folder = work.qpath() + "/run";
  QDir().mkpath(folder);
  runTool("/bin/chown", {sudoer.name(), folder});
  return folder;
}

// Starts `command` as the sudoer, `input` on its standard input. setpriv
// leaves no process of root's waiting on it (runuser's would stop with it).
void startAsSudoer(QProcess& process, const ThrowawaySudoer& sudoer, const QStringList& command,
                   const QByteArray& input = {}) {
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start("/usr/bin/setpriv",
                QStringList{"--reuid", sudoer.name(), "--regid", sudoer.name(), "--init-groups", "--"} + command);
  process.waitForStarted();
  process.write(input);
  process.closeWriteChannel();
}

// Ends a process of the sudoer still running when the test ends by SIGTERM,
// which the attacker takes only while it holds no process stopped (a kill
// outright could leave one stopped for ever).
class TerminatedAtTheEnd {
 public:
  explicit TerminatedAtTheEnd(QProcess& process) : process_(process) {}
  ~TerminatedAtTheEnd() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished(10000);
  }
  TerminatedAtTheEnd(const TerminatedAtTheEnd&) = delete;
  TerminatedAtTheEnd& operator=(const TerminatedAtTheEnd&) = delete;

 private:
  QProcess& process_;
};

// Waits for `process` to end (at most `limit` ms) while `watch` looks
// through the command lines and environments of every process.
void waitWatching(QProcess& process, CommandLineWatch& watch, int limit) {
  QElapsedTimer waited;
  waited.start();
  while (process.state() != QProcess::NotRunning && !waited.hasExpired(limit)) {
    watch.look();
    process.waitForFinished(20);
  }
}

SudoerRun runAsSudoer(const ThrowawaySudoer& sudoer, const SudoerPrograms& programs, const QByteArray& password,
                      CommandLineWatch& watch) {
  TempDir work;
  const QString folder = sudoersFolder(work, sudoer);
  QProcess helper;
  startAsSudoer(helper, sudoer, {programs.helper, folder, programs.standIns}, password + '\n');
  SudoerRun run;
  waitWatching(helper, watch, kRunLimitMs);
  run.printed = helper.readAllStandardOutput().trimmed();
  QFile uid(folder + "/uid");
  if (uid.open(QIODevice::ReadOnly)) run.taskUid = uid.readAll().trimmed();
  QFile pwned(folder + "/pwned");
  if (pwned.open(QIODevice::ReadOnly)) run.rewrittenTextUid = pwned.readAll().trimmed();
  return run;
}

// The hosted handler with the real sudo, run by a user who must give a
// password: the right one runs the task as root, a wrong one runs nothing.
// Root runs the text the application holds, whatever another process of
// the user writes over the task's files and the installed handler while the
// password is asked. No process has the password in its command line or its
// environment meanwhile.
TEST(ThrowawaySudoer, HostedRunsNeedTheSudoersOwnPassword) {
  if (const std::optional<std::string> why = whyNoThrowawaySudoer()) GTEST_SKIP() << *why;
  const SudoerPrograms programs = reachableSudoerPrograms();
  if (!programs.ready()) GTEST_SKIP() << programs.why.toStdString();
  const QByteArray password = freshPassword("Thr0waway pw 'with' \"quotes\" $(touch pwned)");
  QString dropIn;
  {
    ThrowawaySudoer sudoer(password);
    dropIn = sudoer.dropIn();
    ASSERT_TRUE(sudoer.ready()) << "could not make the user " << sudoer.name().toStdString();
    struct Case {
      const char* what;
      QByteArray given;
      QByteArray printed;
      QByteArray taskUid;
    };
    const Case cases[] = {
        {"right", password, "performed=1", "0"},
        {"wrong", "not the password", "performed=0", ""},
    };
    for (const Case& item : cases) {
      SCOPED_TRACE(item.what);
      CommandLineWatch watch(item.given.toStdString());
      const SudoerRun run = runAsSudoer(sudoer, programs, item.given, watch);
      EXPECT_EQ(watch.holders(), std::vector<std::string>());
      EXPECT_EQ(run.printed, item.printed);
      EXPECT_EQ(run.taskUid, item.taskUid);
      EXPECT_EQ(run.rewrittenTextUid, "") << "a rewritten file ran";
    }
  }
  EXPECT_FALSE(QFileInfo::exists(dropIn)) << "the drop-in goes with the user";
}

// The root shell loop with the real sudo, started by a throwaway sudoer's
// application; meanwhile another process of the sudoer stops every other
// process of that user in turn and tries to reopen its pipes and sockets
// through /proc/<pid>/fd, to copy its descriptors with pidfd_getfd and to
// find the password in its memory through /proc/<pid>/mem. A decoy of the
// user holding the password and a pipe shows that each attempt works where
// it may. Only the application (not dumpable) and sudo (set-user-ID) hold
// the password, the loop's text and its channel, so nothing is reached, and
// the loop runs the application's two tasks as root. The password reaches
// each process on its standard input: no process has it in its command line
// or its environment meanwhile.
TEST(ThrowawaySudoer, NoOtherProcessOfTheUserReachesThePasswordOrTheLoopsChannel) {
  if (const std::optional<std::string> why = whyNoThrowawaySudoer()) GTEST_SKIP() << *why;
  QString why;
  const QString loopRun = ReachableCopy::of(QStringLiteral(TREVANT_ROOT_LOOP_RUN), &why);
  const QString attempt = ReachableCopy::of(QStringLiteral(TREVANT_REACH_ATTEMPT), &why);
  if (loopRun.isEmpty() || attempt.isEmpty()) GTEST_SKIP() << why.toStdString();
  const QByteArray password = freshPassword("Re4ch pw");
  ThrowawaySudoer sudoer(password);
  ASSERT_TRUE(sudoer.ready()) << "could not make the user " << sudoer.name().toStdString();
  TempDir work;
  const QString folder = sudoersFolder(work, sudoer);

  QProcess decoy;
  startAsSudoer(decoy, sudoer,
                // It starts no process once it holds the password: it makes
                // its pipe and its fifo first, and then waits on the fifo.
                {"/bin/bash", "-c",
                 "exec 3< <(:); wait $!; mkfifo \"$1/tick\" && exec 4<>\"$1/tick\"; IFS= read -r pw; echo $$ > \"$1/decoy\"; "
                 "while [[ ! -e $1/go ]]; do read -t 0.05 -u 4; done",
                 "decoy", folder},
                password + '\n');
  ASSERT_TRUE(processEventsUntil([&] { return QFileInfo::exists(folder + "/decoy"); }));
  CommandLineWatch watch(password.toStdString());
  QProcess attacker;
  const TerminatedAtTheEnd attackerEnds(attacker);
  startAsSudoer(attacker, sudoer, {attempt, folder}, password + '\n');
  ASSERT_TRUE(processEventsUntil(
      [&] {
        watch.look();
        return QFileInfo::exists(folder + "/watching");
      },
      20000));
  QProcess application;
  startAsSudoer(application, sudoer, {loopRun, folder}, password + '\n');

  waitWatching(application, watch, kRunLimitMs);
  // Whatever happened, nobody waits for these any longer.
  for (const char* name : {"/first-done", "/go"}) QFile(folder + name).open(QIODevice::WriteOnly);
  attacker.waitForFinished(120000);
  decoy.waitForFinished(120000);
  EXPECT_EQ(attacker.readAllStandardOutput().trimmed().toStdString(),
            "decoy: fds=yes copies=yes password=yes; application: fds=no copies=no password=no; "
            "others: fds=no copies=no password=no");
  EXPECT_EQ(application.readAllStandardOutput().trimmed().toStdString(), "first=1 second=1");
  EXPECT_EQ(fileContent(folder + "/first").trimmed().toStdString(), "0");
  EXPECT_EQ(fileContent(folder + "/second").trimmed().toStdString(), "0");
  EXPECT_EQ(watch.holders(), std::vector<std::string>());
}

// The processes running now whose real, effective or saved user is `uid`.
QStringList processesOf(const QString& uid) {
  QStringList found;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    for (const QByteArray& line : fileContent("/proc/" + pid + "/status").split('\n')) {
      if (!line.startsWith("Uid:")) continue;
      const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
      if (ids.mid(0, 3).contains(uid.toUtf8())) found << pid;
    }
  }
  return found;
}

// The processes still running that the run `id` started.
QStringList processesCarrying(const QString& id) {
  QStringList found;
  for (const RunningProcess& process : RunningProcess::all()) {
    if (!process.ended() && process.run == id.toStdString()) found << QString::number(process.pid);
  }
  return found;
}

// The id of the test run whose first process is `parent`: the one its
// drop-in is named with once its throwaway sudoer exists, else empty.
QString runWithDropIn(qint64 parent) {
  const QString prefix = QStringLiteral("trevant-test-") + QString::number(parent) + 's';
  for (const QString& name : QDir(QStringLiteral("/etc/sudoers.d")).entryList({prefix + '*'})) {
    if (!name.contains('.')) return name.mid(13);
  }
  return {};
}

// The entries of `folder` named with the run `id`.
QStringList namedWithRun(const QString& folder, const QString& id) {
  return QDir(folder).entryList({"trevant-*-" + id + "-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// What is mounted in the run `id`'s folders, and the loop devices whose
// images lie there: one line each.
QStringList mountsOfRun(const QString& id) {
  QStringList found;
  const QString mark = "-" + id + "-";
  for (const QString& line : QString::fromUtf8(fileContent(QStringLiteral("/proc/self/mountinfo"))).split('\n'))
    if (line.contains(mark)) found << line;
  for (const QString& loop : QDir(QStringLiteral("/sys/block")).entryList({QStringLiteral("loop*")})) {
    const QString backing = QString::fromUtf8(fileContent("/sys/block/" + loop + "/loop/backing_file"));
    if (backing.contains(mark)) found << loop + " " + backing.trimmed();
  }
  return found;
}

// Run only as the test below starts it.
TEST(ThrowawaySudoerInStoppedRun, MakesItsSudoer) {
  if (!qEnvironmentVariableIsSet("TREVANT_TEST_RUN_TO_STOP")) GTEST_SKIP() << "runs in a run that a test stops";
  if (const std::optional<std::string> why = whyNoThrowawaySudoer()) GTEST_SKIP() << *why;
  TempDir work;
  // An image mounted on a loop device in its folder.
  ScratchMount drive(work.path(), "8m", ScratchMount::Kind::ext4Image);
  // A locked file in an immutable, append-only folder, locked until the
  // end of the test, which never comes.
  work.writeFile("locked/file", 1);
  const InodeFlags lockedFile(work.file("locked/file"), FS_IMMUTABLE_FL);
  const InodeFlags lockedFolder(work.file("locked"), FS_IMMUTABLE_FL | FS_APPEND_FL);
  if (!lockedFolder.set()) std::cout << "[  NOTE    ] the temporary folder keeps no immutable flag" << std::endl;
  ThrowawaySudoer sudoer(freshPassword("Stopped run"));
  ASSERT_TRUE(sudoer.ready());
  QProcess sleeper;
  startAsSudoer(sleeper, sudoer, {"/bin/sleep", "600"});
  sleeper.waitForFinished(600000);
}

// A test program stopped while it holds a throwaway sudoer (its drop-in,
// its account and group, a process of its own, its private folders and a
// temporary folder with an image mounted in it and a locked folder) leaves
// none of them.
// Stopped by SIGTERM, its parent removes them once it has ended; killed
// outright by SIGKILL (as a CTest time-out does), parent and all, the next
// test program removes them as it starts.
TEST(ThrowawaySudoer, AStoppedRunLeavesNothingBehind) {
  if (const std::optional<std::string> why = whyNoThrowawaySudoer()) GTEST_SKIP() << *why;
  const struct {
    const char* what;
    bool outright;
  } stops[] = {{"stopped by SIGTERM", false}, {"killed by SIGKILL, then another test program", true}};
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.what);
    TempDir temporary;
    ASSERT_EQ(QFile::setPermissions(temporary.qpath(), QFile::permissions(temporary.qpath()) | QFile::ExeOther), true);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.qpath());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess run;
    QProcessEnvironment stopped = environment;
    stopped.insert(QStringLiteral("TREVANT_TEST_RUN_TO_STOP"), QStringLiteral("1"));
    NewTestRun::start(run, stopped, QStringLiteral("ThrowawaySudoerInStoppedRun.*"));
    QString id;
    ASSERT_TRUE(processEventsUntil([&] { return !(id = runWithDropIn(run.processId())).isEmpty(); }, 60000));
    const QString account = QStringLiteral("trvt") + id;
    QString uid;
    ASSERT_TRUE(processEventsUntil(
        [&] {
          QProcess lookUp;
          lookUp.start(QStringLiteral("/usr/bin/id"), {QStringLiteral("-u"), account});
          lookUp.waitForFinished();
          uid = QString::fromUtf8(lookUp.readAllStandardOutput().trimmed());
          return !uid.isEmpty() && !processesOf(uid).isEmpty();
        },
        60000));
    EXPECT_GE(namedWithRun(temporary.qpath(), id).size(), 3) << "the run has its private folders and a folder of a test";
    EXPECT_FALSE(processesCarrying(id).isEmpty());
    if (mountsOfRun(id).isEmpty()) std::cout << "[  NOTE    ] the run could not mount its image" << std::endl;

    if (stop.outright) {
      run.kill();
      ASSERT_TRUE(run.waitForFinished(60000));
      // Runs nothing (its one test skips outside a run to stop) but starts.
      EXPECT_TRUE(NewTestRun::passes(environment, QStringLiteral("ThrowawaySudoerInStoppedRun.*")));
    } else {
      run.terminate();
      ASSERT_TRUE(run.waitForFinished(60000));
    }
    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/sudoers.d/trevant-test-") + id));
    EXPECT_FALSE(fileContent(QStringLiteral("/etc/passwd")).contains('\n' + account.toUtf8() + ':'));
    EXPECT_FALSE(fileContent(QStringLiteral("/etc/group")).contains('\n' + account.toUtf8() + ':'));
    // A killed process is gone once its new parent has reaped it.
    processEventsUntil([&] { return processesOf(uid).isEmpty() && processesCarrying(id).isEmpty(); });
    EXPECT_EQ(processesOf(uid), QStringList());
    EXPECT_EQ(processesCarrying(id), QStringList());
    EXPECT_EQ(namedWithRun(temporary.qpath(), id), QStringList());
    EXPECT_EQ(namedWithRun(QStringLiteral("/tmp"), id), QStringList());
    const QStringList mountsLeft = mountsOfRun(id);
    EXPECT_TRUE(mountsLeft.isEmpty()) << mountsLeft.join('\n').toStdString();
  }
}

// Accounts, groups and sudoers drop-ins made by hand, removed when the
// object goes: the run's parent removes them when the run ends first, as
// they carry the run's mark.
class HandMadeAccounts {
 public:
  ~HandMadeAccounts() {
    for (const QString& dropIn : dropIns_) QFile::remove(dropIn);
    for (const QString& account : accounts_) runTool("/usr/sbin/userdel", {account});
    for (const QString& group : groups_) runTool("/usr/sbin/groupdel", {group});
  }
  bool addAccount(const QString& name) {
    accounts_ << name;
    return runTool("/usr/sbin/useradd", {"--no-create-home", "--comment",
                                         QString::fromStdString(TestRunLeftovers::accountComment()), name});
  }
  // A group that `member` joins.
  bool addGroup(const QString& name, const QString& member) {
    groups_ << name;
    return runTool("/usr/sbin/groupadd", {name}) && runTool("/usr/sbin/usermod", {"-a", "-G", name, member});
  }
  // A drop-in that allows nothing.
  bool addDropIn(const QString& path) {
    dropIns_ << path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QByteArray::fromStdString(TestRunLeftovers::dropInMark()) + "\n# allows nothing\n");
    return file.setPermissions(QFile::ReadOwner | QFile::ReadGroup);
  }

 private:
  QStringList accounts_;
  QStringList groups_;
  QStringList dropIns_;
};

// The lines of `database` (/etc/passwd, /etc/group) of the entry `name`.
bool listed(const char* database, const QString& name) {
  return fileContent(QString::fromLatin1(database)).contains('\n' + name.toUtf8() + ':');
}

// Two accounts, a group and a sudoers drop-in named as a run's that is
// gone, as a test run names its own, but made by someone else (here: by
// this run, which marks them as its own), and a process of one of the
// accounts: the next test program's sweep of gone runs leaves them all, as
// a name proves nothing.
TEST(ThrowawaySudoer, TheSweepTakesNoAccountGroupOrDropInOfAGoneRunByItsNameAlone) {
  if (const std::optional<std::string> why = whyNoThrowawaySudoer()) GTEST_SKIP() << *why;
  const GoneProcess gone = GoneProcess::make();
  const std::string goneRun = std::to_string(gone.pid) + "s" + std::to_string(gone.ticks);
  ASSERT_TRUE(TestRunId::isGone(goneRun));
  const QString account = QString::fromStdString(TestRunNames::account(goneRun, 'q'));
  const QString numbered = QString::fromStdString(TestRunNames::account(goneRun, 'r', 2));
  const QString group = QString::fromStdString(TestRunNames::account(goneRun, 'g'));
  HandMadeAccounts made;
  ASSERT_TRUE(made.addAccount(account));
  ASSERT_TRUE(made.addAccount(numbered));
  ASSERT_TRUE(made.addGroup(group, account));
  const QString dropIn = QString::fromStdString(TestRunNames::sudoersDropIn(goneRun));
  ASSERT_TRUE(made.addDropIn(dropIn));
  QProcess process;
  process.start("/usr/bin/setpriv", {"--reuid", account, "--regid", account, "--clear-groups", "--", "/bin/sleep", "600"});
  ASSERT_TRUE(process.waitForStarted());
  const auto sleeps = [&] {
    const std::optional<RunningProcess> running = RunningProcess::of(pid_t(process.processId()));
    return running && !running->ended() && running->uids.count(0) == 0;
  };
  ASSERT_TRUE(processEventsUntil(sleeps)) << "the process never became the account's";

  // Runs nothing (its one test skips outside a run to stop) but sweeps.
  EXPECT_TRUE(NewTestRun::passes(QProcessEnvironment::systemEnvironment(), QStringLiteral("ThrowawaySudoerInStoppedRun.*")));
  EXPECT_TRUE(listed("/etc/passwd", account));
  EXPECT_TRUE(listed("/etc/passwd", numbered));
  EXPECT_TRUE(listed("/etc/group", group));
  EXPECT_TRUE(QFileInfo::exists(dropIn));
  EXPECT_TRUE(sleeps()) << "the account's process was killed";
}

}  // namespace

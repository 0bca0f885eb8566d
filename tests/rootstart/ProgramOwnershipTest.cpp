#include "rootstart/ProgramOwnership.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <atomic>
#include <functional>

#include "BuildTreeFolder.h"
#include "TestRunLeftovers.h"

namespace {

constexpr uid_t kUser = 65534;
constexpr uid_t kOtherUser = 65533;

// "above/programs/tool" in a new folder of the build tree, whose folders
// above belong to root or the one who builds and are writable by nobody
// else; "above" and what is in it belong to kUser.
class OwnedPrograms {
 public:
  OwnedPrograms() : folder_(QStringLiteral(TREVANT_TEST_PROGRAMS_DIR)) {
    if (!folder_.isValid() || !QDir().mkpath(programs())) return;
    QFile tool(programs() + QStringLiteral("/tool"));
    if (!tool.open(QIODevice::WriteOnly)) return;
    tool.close();
    ::chmod(QFile::encodeName(tool.fileName()).constData(), 0755);
    for (const QString& path : {above(), programs(), tool.fileName()}) {
      if (::lchown(QFile::encodeName(path).constData(), kUser, kUser) != 0) return;
    }
    made_ = true;
  }
  // Why the build tree cannot hold them, if it cannot.
  std::optional<QString> unusable() const {
    if (!made_) return QStringLiteral("the folders could not be made (this needs root)");
    return ProgramOwnership::refusal(QFile::encodeName(folder_.path()), {}, getuid());
  }
  QString above() const { return folder_.path() + QStringLiteral("/above"); }
  QString programs() const { return above() + QStringLiteral("/programs"); }
  QString tool() const { return programs() + QStringLiteral("/tool"); }

 private:
  BuildTreeFolder folder_;
  bool made_ = false;
};

QString named(const QString& path, const char* why) { return "\u201C" + path + "\u201D " + QLatin1String(why); }

// The rule as the user's own build meets it, and the cases the root loop's
// tests do not reach: what the user owns passes, a program that is missing
// passes, a program that is a link or no regular file does not.
TEST(ProgramOwnership, TheUsersOwnFoldersPassAndOtherUsersOrLinksDoNot) {
  if (getuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
  struct Case {
    const char* what;
    // Changes the layout; answers the refusal expected, or nothing.
    std::function<std::optional<QString>(const OwnedPrograms& layout)> change;
    QList<QByteArray> names = {"tool"};
  };
  const Case cases[] = {
      {"all the user's own", [](const OwnedPrograms&) -> std::optional<QString> { return std::nullopt; }},
      {"a program missing", [](const OwnedPrograms&) -> std::optional<QString> { return std::nullopt; }, {"tool", "missing"}},
      {"a folder of another user",
       [](const OwnedPrograms& layout) -> std::optional<QString> {
         ::lchown(QFile::encodeName(layout.programs()).constData(), kOtherUser, kOtherUser);
         return named(layout.programs(), "belongs to another user (uid 65533).");
       }},
      {"a program writable by others",
       [](const OwnedPrograms& layout) -> std::optional<QString> {
         ::chmod(QFile::encodeName(layout.tool()).constData(), 0757);
         return named(layout.tool(),
                      "is one of Trevant's helper programs, and its write permission for others (o+w) lets every user "
                      "change it. As its owner, run: chmod o-w '") +
                layout.tool() + '\'';
       }},
      {"a program that is a link to one that passes",
       [](const OwnedPrograms& layout) -> std::optional<QString> {
         QFile::rename(layout.tool(), layout.tool() + QStringLiteral(".real"));
         QFile::link(layout.tool() + QStringLiteral(".real"), layout.tool());
         ::lchown(QFile::encodeName(layout.tool()).constData(), kUser, kUser);
         return named(layout.tool(), "is a symbolic link.");
       }},
      {"a program that is a folder",
       [](const OwnedPrograms& layout) -> std::optional<QString> {
         QFile::remove(layout.tool());
         QDir().mkdir(layout.tool());
         ::chmod(QFile::encodeName(layout.tool()).constData(), 0755);
         return named(layout.tool(), "is not a regular file.");
       }},
      {"a file where a folder should be",
       [](const OwnedPrograms& layout) -> std::optional<QString> {
         QDir(layout.programs()).removeRecursively();
         QFile file(layout.programs());
         file.open(QIODevice::WriteOnly);
         return named(layout.programs(), "is not a folder.");
       }},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    const OwnedPrograms layout;
    if (std::optional<QString> why = layout.unusable()) GTEST_SKIP() << why->toStdString();
    const std::optional<QString> expected = item.change(layout);
    const std::optional<QString> refusal =
        ProgramOwnership::refusal(QFile::encodeName(layout.programs()), item.names, kUser);
    EXPECT_EQ(refusal.value_or(QString()).toStdString(), expected.value_or(QString()).toStdString());
  }
}

// A throwaway account with a group of its own, named as it (useradd
// --user-group), removed with its group when the object goes (or by the
// run's parent, see TestRunLeftovers, when the run is killed first).
class ScratchAccount {
 public:
  ScratchAccount() : name_(QString::fromStdString(TestRunLeftovers::accountName('g', ++made_))) {
    made = run("/usr/sbin/useradd", {"--no-create-home", "--user-group", "--comment",
                                     QString::fromStdString(TestRunLeftovers::accountComment()), name_});
    const QByteArray ids = made ? output("/usr/bin/id", {"-u", name_}) + ' ' + output("/usr/bin/id", {"-g", name_}) : "";
    const QList<QByteArray> numbers = ids.split(' ');
    if (numbers.size() == 2) {
      uid = uid_t(numbers[0].toUInt());
      gid = gid_t(numbers[1].toUInt());
    }
  }
  ~ScratchAccount() {
    if (made) run("/usr/sbin/userdel", {name_});
  }
  ScratchAccount(const ScratchAccount&) = delete;
  ScratchAccount& operator=(const ScratchAccount&) = delete;

  // Lists `member` in this account's group.
  bool admit(const ScratchAccount& member) const { return run("/usr/sbin/usermod", {"-a", "-G", name_, member.name_}); }
  const QString& name() const { return name_; }

  bool made = false;
  uid_t uid = 0;
  gid_t gid = 0;

 private:
  static bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }
  static QByteArray output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return process.readAllStandardOutput().trimmed();
  }

  static inline std::atomic<int> made_ = 0;
  QString name_;
};

// "above/programs/tool" in a new folder of the build tree, set up for one
// row: "above" as the row gives it, "programs" and "tool" as the row's
// owner's (mode 0755).
struct SharedFolderLayout {
  BuildTreeFolder folder{QStringLiteral(TREVANT_TEST_PROGRAMS_DIR)};
  QString above() const { return folder.path() + QStringLiteral("/above"); }
  QString programs() const { return above() + QStringLiteral("/programs"); }
  bool make(uid_t aboveOwner, gid_t aboveGroup, mode_t aboveMode, uid_t programsOwner) const {
    if (!folder.isValid() || !QDir().mkpath(programs())) return false;
    QFile tool(programs() + QStringLiteral("/tool"));
    if (!tool.open(QIODevice::WriteOnly)) return false;
    tool.close();
    for (const QString& path : {programs(), tool.fileName()}) {
      if (::chown(QFile::encodeName(path).constData(), programsOwner, programsOwner) != 0) return false;
    }
    const QByteArray above = QFile::encodeName(this->above());
    return ::chmod(QFile::encodeName(tool.fileName()).constData(), 0755) == 0 &&
           ::chown(above.constData(), aboveOwner, aboveGroup) == 0 && ::chmod(above.constData(), aboveMode) == 0;
  }
};

// The folders others may write in that still keep the user's programs the
// user's, as the kernel's protected-links rule reasons: a sticky folder of
// root's, where nobody else can rename or remove an entry of root's or the
// user's, and a folder writable by the user's private group (the user's
// primary group, named as the user, with no other member). Any other writer
// is refused, saying which permission lets whom change the folder and the
// chmod that takes it away.
TEST(ProgramOwnership, StickyRootFoldersAndTheUsersPrivateGroupKeepProgramsTheUsers) {
  if (getuid() != 0 || !QFileInfo(QStringLiteral("/usr/sbin/useradd")).isExecutable())
    GTEST_SKIP() << "throwaway accounts need root and useradd";
  enum class Owner {
    root,
    user,
    other
  };
  enum class Group {
    root,
    usersOwn
  };
  struct Case {
    const char* what;
    Owner aboveOwner;
    Group aboveGroup;
    mode_t aboveMode;
    Owner programsOwner;
    bool otherJoinsTheUsersGroup;
    // The refusal expected, from the layout and the accounts; empty: none.
    std::function<QString(const SharedFolderLayout&, const ScratchAccount& user, const ScratchAccount& other)> refusal;
  };
  const auto none = [](const SharedFolderLayout&, const ScratchAccount&, const ScratchAccount&) { return QString(); };
  const Case cases[] = {
      {"a sticky root folder, root's entry below", Owner::root, Group::root, 01777, Owner::root, false, none},
      {"a sticky root folder, the user's entry below", Owner::root, Group::root, 01777, Owner::user, false, none},
      {"a sticky root folder, another user's entry below", Owner::root, Group::root, 01777, Owner::other, false,
       [](const SharedFolderLayout& layout, const ScratchAccount&, const ScratchAccount& other) {
         return named(layout.programs(), "belongs to another user (uid ") + QString::number(other.uid) + ").";
       }},
      {"writable by the user's private group", Owner::user, Group::usersOwn, 0775, Owner::user, false, none},
      {"writable by all, not sticky", Owner::root, Group::root, 0777, Owner::user, false,
       [](const SharedFolderLayout& layout, const ScratchAccount&, const ScratchAccount&) {
         return named(layout.above(), "leads to Trevant's helper programs in ") + "\u201C" + layout.programs() +
                "\u201D, and its write permission for its group \u201Croot\u201D and for others (g+w, o+w) lets "
                "every user change it. As its owner, run: chmod g-w,o-w '" +
                layout.above() + "'";
       }},
      {"writable by others only, not sticky", Owner::root, Group::root, 0757, Owner::user, false,
       [](const SharedFolderLayout& layout, const ScratchAccount&, const ScratchAccount&) {
         return named(layout.above(), "leads to Trevant's helper programs in ") + "\u201C" + layout.programs() +
                "\u201D, and its write permission for others (o+w) lets every user change it. As its owner, run: "
                "chmod o-w '" +
                layout.above() + "'";
       }},
      // Last: the other account stays in the user's group from here on.
      {"writable by the user's group with another member", Owner::user, Group::usersOwn, 0775, Owner::user, true,
       [](const SharedFolderLayout& layout, const ScratchAccount& user, const ScratchAccount&) {
         return named(layout.above(), "leads to Trevant's helper programs in ") + "\u201C" + layout.programs() +
                "\u201D, and its write permission for its group (g+w) lets the members of \u201C" + user.name() +
                "\u201D change it. As its owner, run: chmod g-w '" + layout.above() + "'";
       }},
  };
  const ScratchAccount user;
  const ScratchAccount other;
  ASSERT_TRUE(user.made && other.made) << "useradd failed";
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    if (item.otherJoinsTheUsersGroup) {
      ASSERT_TRUE(user.admit(other));
    }
    const auto uidOf = [&](Owner owner) { return owner == Owner::root ? 0 : owner == Owner::user ? user.uid
                                                                                                 : other.uid; };
    const SharedFolderLayout layout;
    ASSERT_TRUE(layout.make(uidOf(item.aboveOwner), item.aboveGroup == Group::root ? 0 : user.gid, item.aboveMode,
                            uidOf(item.programsOwner)));
    const std::optional<QString> refusal =
        ProgramOwnership::refusal(QFile::encodeName(layout.programs()), {"tool"}, user.uid);
    EXPECT_EQ(refusal.value_or(QString()).toStdString(), item.refusal(layout, user, other).toStdString());
  }
}

TEST(ProgramOwnership, OnlyAnAbsolutePathIsExamined) {
  EXPECT_EQ(ProgramOwnership::refusal("usr/bin", {}, getuid()).value_or(QString()).toStdString(),
            "\u201Cusr/bin\u201D is not an absolute path.");
  EXPECT_EQ(ProgramOwnership::refusal("/", {}, 0), std::nullopt);
}

}  // namespace

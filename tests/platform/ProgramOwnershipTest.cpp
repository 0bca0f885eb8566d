#include "platform/ProgramOwnership.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "BuildTreeFolder.h"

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
         return named(layout.tool(), "can be changed by other users.");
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

TEST(ProgramOwnership, OnlyAnAbsolutePathIsExamined) {
  EXPECT_EQ(ProgramOwnership::refusal("usr/bin", {}, getuid()).value_or(QString()).toStdString(),
            "\u201Cusr/bin\u201D is not an absolute path.");
  EXPECT_EQ(ProgramOwnership::refusal("/", {}, 0), std::nullopt);
}

}  // namespace

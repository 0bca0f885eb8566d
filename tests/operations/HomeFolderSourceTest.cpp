#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "TempDir.h"
#include "foundation/PathsGenerator.h"
#include "foundation/StringPaths.h"
#include "operations/SystemFilesChecker.h"
#include "platform/UserDatabase.h"
#include "scan/FFoldersController.h"
#include "scan/UserInfo.h"

namespace {

// Points $HOME at another folder for the life of the object.
class HomeVariableElsewhere {
 public:
  explicit HomeVariableElsewhere(const QString& folder)
      : saved_(qEnvironmentVariableIsSet("HOME") ? std::optional<QByteArray>(qgetenv("HOME")) : std::nullopt) {
    qputenv("HOME", QFile::encodeName(folder));
  }
  ~HomeVariableElsewhere() {
    if (saved_)
      qputenv("HOME", *saved_);
    else
      qunsetenv("HOME");
  }
  HomeVariableElsewhere(const HomeVariableElsewhere&) = delete;
  HomeVariableElsewhere& operator=(const HomeVariableElsewhere&) = delete;

 private:
  std::optional<QByteArray> saved_;
};

// The home folder has one source, the account's home as the user database
// records it: a session whose $HOME names another folder moves none of the
// places read from the home folder.
TEST(HomeFolderSource, EveryReaderAnswersTheAccountsHomeWhateverHomeSays) {
  const std::optional<QString> recorded = UserDatabase::recordedHomeFolderPath();
  if (!recorded) GTEST_SKIP() << "the user database records no home folder for this user";
  TempDir dir;
  dir.makeDir("elsewhere/session home");
  const HomeVariableElsewhere elsewhere(dir.qpath() + QStringLiteral("/elsewhere/session home"));
  const QString home = *recorded;
  const QString homesParent = home.left(std::max<qsizetype>(home.lastIndexOf(u'/'), 1));

  const struct {
    const char* reader;
    QString answer;
    QString expected;
  } cases[] = {
      {"PathsGenerator", PathsGenerator::GetInstance().getHomeDirectory(), home},
      {"the standard favourites", FFoldersController::StandardFolders::system().home, home},
      {"UserInfo", UserInfo().homePath(), home},
      {"the tilde form of a path", StringPaths::pathWithReplasingHomeFolderUsingTilda(home + QStringLiteral("/notes")),
       QStringLiteral("~/notes")},
      {"the system files' homes", QFile::decodeName(SystemFilesChecker::systemSources().homesParent), homesParent},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, c.expected) << c.reader;
}

}  // namespace

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <map>

#include "TempDir.h"
#include "foundation/PathsGenerator.h"

namespace {

PathsGenerator::Environment environment(const QString& home, std::map<std::string, QString> variables = {}) {
  PathsGenerator::Environment env;
  env.homeDirectory = home;
  env.userName = "someone";
  env.appName = "Trevant";
  env.variable = [variables](const char* name) {
    auto found = variables.find(name);
    return found == variables.end() ? QString() : found->second;
  };
  return env;
}

}  // namespace

TEST(PathsGenerator, DefaultsFollowTheHomeFolder) {
  PathsGenerator paths(environment("/home/someone"));
  struct Case {
    QString actual;
    const char* expected;
  } cases[] = {
      {paths.getHomeDirectory(), "/home/someone"},
      {paths.buildTrashDirectory(), "/home/someone/.local/share/Trash"},
      {paths.buildUserApplicationSupportDirectory(), "/home/someone/.local/share"},
      {paths.buildUserCacheDirectory(), "/home/someone/.cache"},
      {paths.buildUserApplicationsDirectory(), "/home/someone/Applications"},
      {paths.buildUserDownloadsDirectory(), "/home/someone/Downloads"},
      {paths.buildUserDesktopDirectory(), "/home/someone/Desktop"},
      {paths.buildUserDocumentsDirectory(), "/home/someone/Documents"},
      {paths.buildItunesRootDirectory(), "/home/someone/Music"},
      {paths.buildUserLibraryDirectory(), "/home/someone/.local"},
      {paths.buildUserPreferencePanesDirectory(), "/home/someone/.local/PreferencePanes"},
      {paths.buildUserMailDownloads(), ""},
      {paths.buildApplicationFolderPathInApplicationSupport(), "/home/someone/.local/share/Trevant"},
      {paths.userName(), "someone"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, QString(c.expected));
}

TEST(PathsGenerator, XdgVariablesAndUserFoldersFileAreHonoured) {
  TempDir dir;
  const QString home = dir.qpath();
  dir.writeFile(".config/user-dirs.dirs");
  {
    QFile file(home + "/.config/user-dirs.dirs");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "# written by xdg-user-dirs-update\n"
        "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n"
        "XDG_DESKTOP_DIR=\"/elsewhere/Desk\"\n"
        "XDG_MUSIC_DIR=\"$HOME/\"\n");
  }
  PathsGenerator paths(environment(home, {{"XDG_DATA_HOME", "/data"},
                                          {"XDG_CACHE_HOME", "relative/ignored"},
                                          {"XDG_CONFIG_HOME", ""}}));
  EXPECT_EQ(paths.buildUserDownloadsDirectory(), home + QString::fromUtf8("/Téléchargements"));
  EXPECT_EQ(paths.buildUserDesktopDirectory(), "/elsewhere/Desk");
  EXPECT_EQ(paths.buildItunesRootDirectory(), home);
  EXPECT_EQ(paths.buildUserDocumentsDirectory(), home + "/Documents");
  EXPECT_EQ(paths.buildTrashDirectory(), "/data/Trash");
  EXPECT_EQ(paths.buildUserCacheDirectory(), home + "/.cache");
}

TEST(PathsGenerator, TildeExpansionAndTrashTest) {
  PathsGenerator paths(environment("/home/someone"));
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"~/Documents/a", "/home/someone/Documents/a"},
      {"~/", "/home/someone"},
      {"~", "~"},
      {"~other/x", "~other/x"},
      {"/a/~/b", "/a/~/b"},
  };
  for (const Case& c : cases) EXPECT_EQ(paths.expandTildeInPath(c.input), QString(c.expected)) << c.input;
  EXPECT_FALSE(paths.pathInTrash(QString()));
  EXPECT_TRUE(paths.pathInTrash("/home/someone/.local/share/Trash/files/x"));
  EXPECT_FALSE(paths.pathInTrash("/home/someone/.local/share/Trash")) << "the Trash itself is not in it";
  EXPECT_FALSE(paths.pathInTrash("/home/someone/.local/share/Trashcan"));
  EXPECT_EQ(&PathsGenerator::GetInstance(), &PathsGenerator::GetInstance());
}

TEST(PathsGenerator, FolderInApplicationSupportIsCreatedOrReportedAsFailure) {
  TempDir dir;
  PathsGenerator paths(environment(dir.qpath(), {{"XDG_DATA_HOME", dir.qpath() + "/data"}}));
  const QString first = paths.buildFolderInApplicationSupportWithName("Cache");
  const QString second = paths.buildFolderInApplicationSupportWithName("Cache");
  EXPECT_EQ(first, dir.qpath() + "/data/Trevant/Cache");
  EXPECT_EQ(first, second);
  EXPECT_TRUE(QFileInfo(first).isDir());

  // A plain file where the data folder should be: even root cannot create it.
  dir.writeFile("blocked", 10);
  PathsGenerator blocked(environment(dir.qpath(), {{"XDG_DATA_HOME", dir.qpath() + "/blocked"}}));
  EXPECT_TRUE(blocked.buildFolderInApplicationSupportWithName("Cache").isNull());

  auto nameless = environment(dir.qpath());
  nameless.appName.clear();
  PathsGenerator withoutName(nameless);
  EXPECT_TRUE(withoutName.buildApplicationFolderPathInApplicationSupport().isNull());
  EXPECT_TRUE(withoutName.buildFolderInApplicationSupportWithName("Cache").isNull());
}

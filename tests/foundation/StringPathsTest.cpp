#include "foundation/StringPaths.h"

#include "desktop/UserDatabase.h"
#include "desktop/UserFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcessEnvironment>

#include "NewTestRun.h"
#include "TempDir.h"

using namespace StringPaths;

TEST(StringPaths, IsInFolderIsAWholeNameTestOnTheText) {
  struct Case {
    const char* path;
    const char* folder;
    bool inside;
  };
  const Case cases[] = {
      {"/Users/al/Documents/report.pdf", "/Users/al/Documents", true},
      {"/Users/al/Documents/deep/er/x", "/Users/al", true},
      {"/Users/al/Documents/report.pdf", "/Users/al/Docu", false},  // folder name cut short
      {"/Users/al/Documents", "/Users/al/Documents", false},  // itself
      {"/Users/al/Documents/report.pdf", "/Users/al/Documents/", true},  // trailing slashes do not count
      {"/Users/al/Documents/", "/Users/al/Documents", false},
      {"/Users/al/../bo/x", "/Users/al", true},  // no resolution of ".."
      {"/Users/alice/x", "/Users/al", false},
      {"/x", "/", true},
      {"/", "/", false},
      {"/x", "", false},  // an empty folder holds nothing
      {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isInFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
  }
}

TEST(StringPaths, HomeFolderIsWrittenAsTilde) {
  struct Case {
    const char* path;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/al", "/home/al", "~"},
      {"/home/al/", "/home/al", "~/"},
      {"/home/al/Music/a.mp3", "/home/al", "~/Music/a.mp3"},
      {"/home/al/Music", "/home/al/", "~/Music"},
      {"/home/alice/Music", "/home/al", "/home/alice/Music"},  // a sibling keeps its own name
      {"/srv/home/al", "/home/al", "/srv/home/al"},
      {"/etc/passwd", "/", "/etc/passwd"},
      {"/etc/passwd", "", "/etc/passwd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pathWithReplasingHomeFolderUsingTilda(c.path, c.home), c.expected) << c.path << " with " << c.home;
  }
}

namespace {

// The folder a new run of this program has as its $HOME.
constexpr char kOtherHomeVariable[] = "TREVANT_TEST_OTHER_HOME";

}  // namespace

// Run only as the test below starts it, with $HOME another folder than the
// account's: the tilde stands for that folder, and the account's recorded
// home is a folder like any other. Marks the home once it has checked.
TEST(StringPathsInAnotherHome, StandsForThatHome) {
  if (!qEnvironmentVariableIsSet(kOtherHomeVariable)) GTEST_SKIP() << "runs in a run started by StringPaths only";
  const QString home = qEnvironmentVariable(kOtherHomeVariable);
  EXPECT_EQ(pathWithReplasingHomeFolderUsingTilda(home + "/Downloads"), "~/Downloads");
  const QString recorded = UserDatabase::homeFolderPath();
  if (!recorded.isEmpty()) {
    EXPECT_EQ(pathWithReplasingHomeFolderUsingTilda(recorded + "/Downloads"), recorded + "/Downloads");
  }
  QFile(home + "/checked").open(QIODevice::WriteOnly);
}

// The tilde stands for the session's home, $HOME when it names an absolute
// folder, whatever the user database records for the account: here, and in
// a new run of this program given another $HOME.
TEST(StringPaths, TildeReplacementUsesTheSessionsHome) {
  EXPECT_EQ(pathWithReplasingHomeFolderUsingTilda(UserFolders::home() + "/Downloads"), "~/Downloads");
  TempDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home.qpath());
  environment.insert(QString::fromLatin1(kOtherHomeVariable), home.qpath());
  EXPECT_TRUE(NewTestRun::passes(environment, QStringLiteral("StringPathsInAnotherHome.*")));
  EXPECT_TRUE(QFile::exists(home.qpath() + "/checked")) << "the new run checked";
}

TEST(StringPaths, ComponentsOfPaths) {
  struct Case {
    const char* path;
    QStringList components;
    const char* last;
    const char* extension;
    const char* withoutExtension;
    const char* parent;
  };
  const Case cases[] = {
      {"/tmp/scratch.tiff", {"/", "tmp", "scratch.tiff"}, "scratch.tiff", "tiff", "scratch", "/tmp"},
      {"/tmp/archive.tar.gz", {"/", "tmp", "archive.tar.gz"}, "archive.tar.gz", "gz", "archive.tar", "/tmp"},
      {"/tmp/dir/", {"/", "tmp", "dir"}, "dir", "", "dir", "/tmp"},
      {"/tmp//a", {"/", "tmp", "a"}, "a", "", "a", "/tmp"},
      {"/home/al/.profile", {"/", "home", "al", ".profile"}, ".profile", "", ".profile", "/home/al"},
      {"/top.d", {"/", "top.d"}, "top.d", "d", "top", "/"},
      {"/", {"/"}, "/", "", "/", "/"},
      {"relative/name.txt", {"relative", "name.txt"}, "name.txt", "txt", "name", "relative"},
      {"name.", {"name."}, "name.", "", "name", ""},
      {"", {}, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(pathComponents(c.path), c.components);
    EXPECT_EQ(pathComponentsCount(c.path), c.components.size());
    EXPECT_EQ(lastPathComponent(c.path), c.last);
    EXPECT_EQ(pathExtension(c.path), c.extension);
    EXPECT_EQ(fileNameWithoutExtension(c.path), c.withoutExtension);
    EXPECT_EQ(deletingLastPathComponent(c.path), c.parent);
  }
}

TEST(StringPaths, AppendingAComponentPutsOneSlashBetween) {
  struct Case {
    const char* path;
    const char* component;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp", "x", "/tmp/x"},
      {"/tmp/", "x", "/tmp/x"},
      {"/", "x", "/x"},
      {"", "x", "x"},
      {"/tmp", "/x/", "/tmp/x"},
      {"/tmp", "", "/tmp"},
      {"/tmp", "a/b", "/tmp/a/b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(appendingPathComponent(c.path, c.component), c.expected) << c.path << " + " << c.component;
  }
}

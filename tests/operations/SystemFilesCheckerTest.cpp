/*
 * Builds SystemFilesChecker objects from hand-made sources and checks which paths their sets hold.
 * The fixture lays out a fresh tree of homes for each of its tests, and a checker is then given
 * four sources in order: volumes, the folder of the homes, the user's own home and that user's
 * configuration folder. The set is fixed at construction, so whatever a test expects to find must
 * exist before its checker is made. The remaining tests pass homesParentFor a list of homes, or
 * query the shared checker and the real machine's sources.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "operations/SystemFilesChecker.h"

namespace {

// Two homes and a stray file under one parent, beside two other volumes.
class SystemFilesCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder :
         {"homes/alice/Documents", "homes/alice/Pictures", "homes/alice/Bilder", "homes/alice/Videos",
          "homes/alice/.config", "homes/alice/.local/share/Trash", "homes/bob"}) {
      dir_.makeDir(folder);
    }
    dir_.writeFile("homes/alice/Documents/report.txt", 10);
    dir_.writeFile("homes/alice/Music", 10);
    dir_.writeFile("homes/notes", 10);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a checker reads it. $HOME stays literal text here. Documents has no line, so its
    // default name has to hold.
    std::ofstream(dir_.file("homes/alice/.config/user-dirs.dirs"))
        << "# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_VIDEOS_DIR=\"$HOME/\"\n";
    std::filesystem::create_directory_symlink(dir_.file("homes/alice/Documents"), dir_.file("homes/bob/Documents"));
  }

  // Joins bytes without normalising them, so a trailing slash in `relative` survives; the
  // "Documents/" case depends on that.
  QByteArray at(const std::string& relative) const { return QFile::encodeName(dir_.qpath()) + "/" + relative.c_str(); }

  TempDir dir_;
};

TEST_F(SystemFilesCheckerTest, ProtectsExactlyTheSystemsOwnPlaces) {
  // One volume is given with a trailing slash and one without; both must yield the same form, as
  // "/mnt/data/" does with "/mnt/data/lost+found".
  const SystemFilesChecker checker({{"/media/usb", "/mnt/data/"}, at("homes"), {}, {}});
  struct Case {
    QByteArray path;
    bool protectedPath;
  };
  // Matching is exact: an entry covers neither what lies inside it, nor its parent, nor its own
  // path with a slash added.
  const Case cases[] = {
      {"/usr", true},
      {"/etc", true},
      {"/proc", true},
      {"/libx32", true},  // whether or not it exists here
      {"/lost+found", true},
      {"/", false},
      {"/usr/", false},
      {"/usr/bin", false},
      {"/media/usb/lost+found", true},
      {"/mnt/data/lost+found", true},
      {"/media/usb", false},
      {"/media/usb/usr", false},
      {at("homes/alice/Documents"), true},
      {at("homes/alice/Documents/"), false},
      {at("homes/alice/Documents/report.txt"), false},
      {at("homes/alice/Bilder"), true},  // the desktop's name for Pictures
      {at("homes/alice/Pictures"), false},  // renamed away
      {at("homes/alice/Videos"), false},  // switched off: the home itself
      {at("homes/alice/Music"), false},  // a file, not a folder
      {at("homes/alice/Desktop"), false},  // absent when the set was built
      {at("homes/alice/.config"), true},
      {at("homes/alice/.local"), true},
      {at("homes/alice/.local/share/Trash"), true},
      {at("homes/alice/.local/share"), false},
      {at("homes/alice"), false},
      {at("homes/bob/Documents"), false},  // a link to a folder is no folder
      {at("homes/notes"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(checker.contains(c.path), c.protectedPath) << c.path.toStdString();
  EXPECT_FALSE(checker.contains(at("homes")));
}

TEST_F(SystemFilesCheckerTest, AFolderMadeAfterTheSetWasBuiltIsNotCovered) {
  const SystemFilesChecker checker({{}, at("homes"), {}, {}});
  dir_.makeDir("homes/bob/Desktop");
  EXPECT_FALSE(checker.contains(at("homes/bob/Desktop")));
  // The same sources read again do find the folder, so the miss above comes from when the set was
  // built, not from the name.
  EXPECT_TRUE(SystemFilesChecker({{}, at("homes"), {}, {}}).contains(at("homes/bob/Desktop")));
}

// The user's own home names its folders in the user's configuration folder
// ($XDG_CONFIG_HOME), wherever that is; every other home in its ".config".
TEST_F(SystemFilesCheckerTest, TheOwnHomesFoldersComeFromTheUsersConfigurationFolder) {
  dir_.makeDir("config elsewhere");
  dir_.makeDir("homes/bob/Fotos");
  dir_.makeDir("homes/bob/Pictures");
  dir_.makeDir("homes/bob/.config");
  // The two files disagree and both folders exist, so only the choice of file decides which one is
  // protected.
  std::ofstream(dir_.file("config elsewhere/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  std::ofstream(dir_.file("homes/bob/.config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  // Bob's home is reached twice, as the own home and among the homes; the second way must not add
  // Pictures from his ".config".
  const SystemFilesChecker checker({{}, at("homes"), at("homes/bob"), at("config elsewhere")});
  EXPECT_TRUE(checker.contains(at("homes/bob/Fotos")));
  EXPECT_FALSE(checker.contains(at("homes/bob/Pictures")));
  EXPECT_TRUE(checker.contains(at("homes/alice/Bilder"))) << "another home keeps its own file";
}

// Root's home lies beside the standard folders of "/", not among other
// homes: it counts as a home wherever it is, and "/" is never taken for the
// folder of the homes.
TEST_F(SystemFilesCheckerTest, TheOwnHomeCountsWhereverItIs) {
  // No user-dirs.dirs is written for this home, so Documents counts by its default name.
  for (const char* folder : {"root/.config", "root/.local/share/Trash", "root/Documents"}) dir_.makeDir(folder);
  const SystemFilesChecker checker({{}, at("homes"), at("root"), at("root/.config")});
  for (const char* folder : {"root/.config", "root/.local", "root/.local/share/Trash", "root/Documents",
                             "homes/alice/Bilder"}) {
    EXPECT_TRUE(checker.contains(at(folder))) << folder;
  }
  EXPECT_FALSE(checker.contains(at("root")));
}

TEST(SystemFilesCheckerHomes, TheHomesParentIsTheOwnHomesUnlessThatIsTheRoot) {
  struct Case {
    const char* what;
    QByteArray ownHome;
    std::vector<QByteArray> peoplesHomes;
    QByteArray parent;
    // Whether the list of homes should be asked for at all; an own home with a usable parent, or
    // none, makes that needless.
    bool databaseRead;
  };
  // In the second row /home holds two homes against one in /srv and is chosen; in the third each
  // holds one, and the first listed is. Homes directly in "/" and relative paths give no parent.
  const Case cases[] = {
      {"a person's home", "/home/alice", {"/srv/bob"}, "/home", false},
      {"root among people", "/root", {"/srv/bob", "/home/alice", "/home/carol"}, "/home", true},
      {"root, the first person elsewhere", "/root", {"/srv/bob", "/home/alice"}, "/srv", true},
      {"root alone", "/root", {}, "", true},
      {"root beside homes in /", "/root", {"/alice", "relative/bob"}, "", true},
      {"a home that is /", "/", {"/home/alice"}, "/home", true},
      {"no home", "", {"/home/alice"}, "", false},
  };
  for (const Case& c : cases) {
    bool read = false;
    const QByteArray parent = SystemFilesChecker::homesParentFor(c.ownHome, [&] {
      read = true;
      return c.peoplesHomes;
    });
    EXPECT_EQ(parent, c.parent) << c.what;
    EXPECT_EQ(read, c.databaseRead) << c.what;
  }
}

TEST_F(SystemFilesCheckerTest, UnreadableSourcesLeaveTheRootsEntries) {
  const SystemFilesChecker checker({{}, at("no-such-folder"), {}, {}});
  // Equal sizes show that the missing folder added nothing; the cast matches the set's signed
  // size.
  EXPECT_EQ(checker.systemPathsSet().size(), static_cast<qsizetype>(SystemFilesChecker::rootEntries().size()));
  EXPECT_TRUE(checker.contains("/var"));
}

TEST(SharedSystemFilesChecker, CoversThisMachinesRootOnce) {
  EXPECT_TRUE(SystemFilesChecker::isSystemFile("/usr"));
  EXPECT_FALSE(SystemFilesChecker::isSystemFile("/"));
  // Equal addresses mean both calls return one object, so the set is not built anew for each
  // query.
  EXPECT_EQ(&SystemFilesChecker::shared(), &SystemFilesChecker::shared());
}

// For root (home /root) the folders of "/" are no homes.
TEST(SharedSystemFilesChecker, RootsHomesAreNotTheFoldersOfTheRoot) {
  const SystemFilesChecker::Sources sources = SystemFilesChecker::systemSources();
  if (sources.ownHome != "/root") GTEST_SKIP() << "checks root's home, /root";
  // The parent may be empty when root is alone, so only "/" is ruled out.
  EXPECT_NE(sources.homesParent, "/");
}

}  // namespace

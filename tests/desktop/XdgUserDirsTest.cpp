/*
 * Checks how the user's folders are worked out from three sources: the desktop's user-dirs.dirs
 * text, the XDG environment variables and the home folder. The XdgUserDirs tests pass the text and
 * home in directly, and so do the first UserFolders checks with home and variable. The later ones
 * change the real environment of the process, so they must put it back before other tests run.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <fstream>
#include <map>
#include <optional>

#include "TempDir.h"
#include "desktop/UserDatabase.h"
#include "desktop/UserFolders.h"
#include "desktop/XdgUserDirs.h"

namespace {

TEST(XdgUserDirs, ReadsTheDesktopsNamesAndFallsBackToTheUsualOnes) {
  struct Case {
    const char* name;
    QByteArray text;
    std::vector<QByteArray> folders;
  };
  // The order is part of the result. The home is passed as "/h/", so these values also show that
  // its trailing slash is not doubled.
  const std::vector<QByteArray> usual = {"/h/Desktop", "/h/Documents", "/h/Downloads", "/h/Music",
                                         "/h/Pictures", "/h/Public", "/h/Templates", "/h/Videos"};
  // An unquoted value is ignored, while blanks around the name and the equals sign are accepted
  // and "/srv/music/" loses its last slash. In the last case desktop and documents point to the
  // home itself and drop out, leaving six of eight; the relative "Public2" is ignored, so the
  // usual Public stays.
  const Case cases[] = {
      {"no file", "", usual},
      {"comments and noise only", "# XDG_MUSIC_DIR=\"$HOME/x\"\nnonsense\nXDG_MUSIC_DIR=unquoted\n", usual},
      {"renamed and absolute",
       "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n  XDG_MUSIC_DIR = \"/srv/music/\"\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n",
       {"/h/Schreibtisch", "/h/Documents", "/h/Downloads", "/srv/music", "/h/Pictures", "/h/Public", "/h/Templates",
        "/h/Filme"}},
      {"switched off and relative",
       "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME\"\nXDG_PUBLICSHARE_DIR=\"Public2\"\n",
       {"/h/Downloads", "/h/Music", "/h/Pictures", "/h/Public", "/h/Templates", "/h/Videos"}},
  };
  for (const Case& c : cases) EXPECT_EQ(XdgUserDirs::folders("/h/", c.text), c.folders) << c.name;
}

// One folder as the desktop names it: the file's value, the usual name
// without one, and the home itself for a folder switched off.
TEST(XdgUserDirs, AnswersOneFolderAsTheFileNamesIt) {
  struct Case {
    QByteArray text;
    XdgUserDirs::Folder which;
    QByteArray folder;
  };
  // The literal is split after \xa9 because a hex escape takes in all hex digits that follow, and
  // the c of "chargements" is one.
  const QByteArray text =
      "XDG_DOWNLOAD_DIR=\"$HOME/T\xc3\xa9l\xc3\xa9"
      "chargements\"\nXDG_MUSIC_DIR=\"$HOME/\"\n"
      "XDG_DESKTOP_DIR=\"/elsewhere/Desk/\"\n";
  // Music is switched off here and answers "/h", where folders() would leave it out of its list.
  const Case cases[] = {
      {text, XdgUserDirs::Folder::downloads,
       "/h/T\xc3\xa9l\xc3\xa9"
       "chargements"},
      {text, XdgUserDirs::Folder::music, "/h"},
      {text, XdgUserDirs::Folder::desktop, "/elsewhere/Desk"},
      {text, XdgUserDirs::Folder::videos, "/h/Videos"},
      {"", XdgUserDirs::Folder::publicShare, "/h/Public"},
  };
  for (const Case& c : cases) EXPECT_EQ(XdgUserDirs::folder("/h/", c.text, c.which), c.folder) << c.folder.constData();
}

// The base folders follow the given home and honour an absolute XDG
// variable; a relative one is ignored.
TEST(UserFolders, BaseFoldersFollowTheHomeUnlessAVariableNamesAnAbsoluteFolder) {
  struct Case {
    QString home;
    QString variable;
    QString data;
    QString config;
    QString trash;
  };
  // One variable value stands in for both the data and the config variable, hence "/x" in both
  // columns. A home of "/" must not give a double slash, and an empty home gives empty results
  // instead of folders at the root.
  const Case cases[] = {
      {"/h", "", "/h/.local/share", "/h/.config", "/h/.local/share/Trash"},
      {"/h/", "/x", "/x", "/x", "/x/Trash"},
      {"/h", "relative", "/h/.local/share", "/h/.config", "/h/.local/share/Trash"},
      {"/", "", "/.local/share", "/.config", "/.local/share/Trash"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserFolders::dataHomeOf(c.home, c.variable), c.data) << c.home.toStdString();
    EXPECT_EQ(UserFolders::configHomeOf(c.home, c.variable), c.config) << c.home.toStdString();
    EXPECT_EQ(UserFolders::homeTrashOf(c.home, c.variable), c.trash) << c.home.toStdString();
  }
}

// Sets (or, for none, unsets) environment variables for the life of the
// object.
class VariablesSet {
 public:
  // The map keeps the name pointers and not copies of the text, so the names must outlive the
  // object, as string literals do.
  explicit VariablesSet(const std::map<const char*, std::optional<QByteArray>>& values) {
    for (const auto& [name, value] : values) {
      // Saved before it is overwritten. A variable that was not set is remembered as no value,
      // which the destructor turns back into unset and not into an empty string.
      saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
      set(name, value);
    }
  }
  ~VariablesSet() {
    for (const auto& [name, value] : saved_) set(name, value);
  }
  // A copy would restore the old values a second time, possibly over newer ones.
  VariablesSet(const VariablesSet&) = delete;
  VariablesSet& operator=(const VariablesSet&) = delete;

 private:
  static void set(const char* name, const std::optional<QByteArray>& value) {
    if (value)
      qputenv(name, *value);
    else
      qunsetenv(name);
  }
  std::map<const char*, std::optional<QByteArray>> saved_;
};

// The user's own folders follow $HOME when it names an absolute folder, as
// every desktop program's do, else the home the user database records; the
// XDG variables win when they name an absolute folder.
TEST(UserFolders, SessionFoldersFollowHomeThenTheUserDatabase) {
  const std::optional<QString> account = UserDatabase::recordedHomeFolderPath();
  if (!account || !account->startsWith('/')) GTEST_SKIP() << "the user database records no home folder for this user";
  // When the recorded home is "/", the prefix becomes empty so that the expected paths below read
  // "/.local/share" and not "//.local/share"; home() itself is still expected to answer "/".
  const QString recorded = *account == "/" ? QString() : *account;
  const std::optional<QByteArray> unset;
  struct Case {
    const char* what;
    std::optional<QByteArray> home;
    std::optional<QByteArray> dataHome;
    std::optional<QByteArray> configHome;
    QString expectedHome;
    QString data;  // dataHome(), and homeTrash() and applications() below it
    QString config;  // configHome(), and autostart() below it
  };
  // home() hands back $HOME as written, so "/tmp/x/" keeps its slash, while the folders below it
  // have a single one. An empty or relative value counts as unset for HOME and the XDG variables
  // alike.
  const Case cases[] = {
      {"HOME set", "/tmp/x", unset, unset, "/tmp/x", "/tmp/x/.local/share", "/tmp/x/.config"},
      {"HOME with a trailing slash", "/tmp/x/", unset, unset, "/tmp/x/", "/tmp/x/.local/share", "/tmp/x/.config"},
      {"HOME unset", unset, unset, unset, *account, recorded + "/.local/share", recorded + "/.config"},
      {"HOME empty", "", unset, unset, *account, recorded + "/.local/share", recorded + "/.config"},
      {"HOME relative", "x/y", unset, unset, *account, recorded + "/.local/share", recorded + "/.config"},
      {"XDG variables set", "/tmp/x", "/d", "/c", "/tmp/x", "/d", "/c"},
      {"XDG variables set, HOME unset", unset, "/d", "/c", *account, "/d", "/c"},
      {"XDG variables empty", "/tmp/x", "", "", "/tmp/x", "/tmp/x/.local/share", "/tmp/x/.config"},
      {"XDG variables relative", "/tmp/x", "d", "c", "/tmp/x", "/tmp/x/.local/share", "/tmp/x/.config"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lives for one loop pass, so each case starts from the original environment again.
    const VariablesSet variables({{"HOME", c.home}, {"XDG_DATA_HOME", c.dataHome}, {"XDG_CONFIG_HOME", c.configHome}});
    EXPECT_EQ(UserFolders::home(), c.expectedHome);
    EXPECT_EQ(UserFolders::dataHome(), c.data);
    EXPECT_EQ(UserFolders::homeTrash(), c.data + "/Trash");
    EXPECT_EQ(UserFolders::applications(), c.data + "/applications");
    EXPECT_EQ(UserFolders::configHome(), c.config);
    EXPECT_EQ(UserFolders::autostart(), c.config + "/autostart");
  }
}

// The user's own file lives in $XDG_CONFIG_HOME, and its "$HOME" is the
// session's home.
TEST(UserFolders, DownloadsReadTheFileInTheConfigurationFolderForTheSessionsHome) {
  TempDir dir;
  dir.makeDir("config");
  dir.makeDir("session home");
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the file before downloads() reads it.
  std::ofstream(dir.file("config/user-dirs.dirs")) << "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n";
  const QByteArray savedHome = qgetenv("HOME");
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  // qgetenv returns an empty value for an unset variable too, so this flag decides between
  // restoring and unsetting.
  const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  qputenv("HOME", QFile::encodeName(dir.qpath() + "/session home"));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.qpath() + "/config"));
  // Both answers are taken while the variables point into the temporary folder; the comparison
  // follows after they have been put back.
  const QString downloads = UserFolders::downloads();
  const QString autostart = UserFolders::autostart();
  qputenv("HOME", savedHome);
  if (hadConfig)
    qputenv("XDG_CONFIG_HOME", savedConfig);
  else
    qunsetenv("XDG_CONFIG_HOME");
  // The file says "$HOME/Fetched", so the result shows that $HOME was replaced by the session's
  // home, including its space.
  EXPECT_EQ(downloads, dir.qpath() + "/session home/Fetched");
  EXPECT_EQ(autostart, dir.qpath() + "/config/autostart");
}

}  // namespace

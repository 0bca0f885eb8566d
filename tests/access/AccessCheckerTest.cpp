/*
 * Checks which folders the access checker treats as protected and which refused ones it reports,
 * using invented homes and trees in place of the machine's own. A user description supplies a
 * home, environment variables and the text of a user-dirs.dirs file; the paths built from it feed
 * the checker. The list tests then compare the full protected list and single path lookups. The
 * tree test marks folders of a built tree as refused and compares the reported names and their
 * order.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <map>

#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "access/AccessChecker.h"
#include "foundation/PathsGenerator.h"

namespace {

// The user's folders for a home and the lines of a user-dirs.dirs file.
struct CheckerUser {
  // Declared before paths because members are initialised in this order: the constructor writes
  // user-dirs.dirs into this folder and takes its path while it initialises paths.
  TempDir config;
  PathsGenerator paths;

  // Builds the environment from the case's variables. The map is taken by value so that the config
  // folder can be added without touching the caller's copy.
  static PathsGenerator::Environment environment(const QString& home, const TempDir& config,
                                                 std::map<std::string, QString> variables) {
    // Overrides any value from the case, so the folder settings come from the temporary folder and
    // not from the account that runs the tests.
    variables["XDG_CONFIG_HOME"] = config.qpath();
    PathsGenerator::Environment environment;
    environment.homeDirectory = home;
    environment.userName = QStringLiteral("al");
    environment.appName = QStringLiteral("Trevant");
    // The lambda holds its own copy of the map, since the environment outlives this call. A name
    // that is not in the map gives a null QString, which stands for an unset variable.
    environment.variable = [variables](const char* name) {
      const auto found = variables.find(name);
      return found == variables.end() ? QString() : found->second;
    };
    return environment;
  }
  // Writes the lines and hands the same folder back, so the call can sit inside the initialiser of
  // paths and the file exists before the generator is built.
  static const TempDir& withUserDirs(const TempDir& config, const char* lines) {
    QFile file(config.qpath() + "/user-dirs.dirs");
    if (file.open(QIODevice::WriteOnly)) file.write(lines);
    return config;
  }
  explicit CheckerUser(const char* userDirs = "", const QString& home = QStringLiteral("/home/al"),
                       std::map<std::string, QString> variables = {})
      : paths(environment(home, withUserDirs(config, userDirs), std::move(variables))) {}
};

std::vector<QByteArray> byteList(std::initializer_list<const char*> paths) {
  std::vector<QByteArray> list;
  for (const char* path : paths) list.emplace_back(path);
  return list;
}

}  // namespace

// The fixed list leaves out unknown folders, the home itself and repeats.
TEST(AccessCheckerList, FromTheUsersFolders) {
  // In the second case the desktop is "$HOME/", which is the home itself and drops out, while
  // downloads and documents both name /home/al/Documents and give one entry. In the third,
  // XDG_DATA_HOME moves the trash to /data/al/Trash, and the desktop, which has no line, keeps its
  // default.
  const struct {
    const char* name;
    const char* userDirs;
    std::map<std::string, QString> variables;
    std::vector<QByteArray> expected;
  } cases[] = {
      {"defaults", "", {}, byteList({"/home/al/Downloads", "/home/al/Desktop", "/home/al/Documents", "/home/al/.local/share/Trash", "/root"})},
      {"folders set to the home and repeated",
       "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOWNLOAD_DIR=\"$HOME/Documents\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",
       {},
       byteList({"/home/al/Documents", "/home/al/.local/share/Trash", "/root"})},
      {"folders elsewhere", "XDG_DOCUMENTS_DIR=\"/srv/papers\"\nXDG_DOWNLOAD_DIR=\"$HOME/Net\"\n", {{"XDG_DATA_HOME", QStringLiteral("/data/al")}}, byteList({"/home/al/Net", "/home/al/Desktop", "/srv/papers", "/data/al/Trash", "/root"})},
  };
  for (const auto& user : cases) {
    CheckerUser fixture(user.userDirs, QStringLiteral("/home/al"), user.variables);
    EXPECT_EQ(AccessChecker(fixture.paths).pathsToBeAccessed(), user.expected) << user.name;
  }
  // With /root as the home, the closing "/root" entry of the other lists would be the home itself,
  // so four entries remain instead of five.
  CheckerUser root("", QStringLiteral("/root"));
  EXPECT_EQ(AccessChecker(root.paths).pathsToBeAccessed(),
            byteList({"/root/Downloads", "/root/Desktop", "/root/Documents", "/root/.local/share/Trash"}))
      << "root's own home is not protected from root";
}

// Only the exact path text counts.
TEST(AccessCheckerList, ExactPathsOnly) {
  CheckerUser user;
  const AccessChecker checker(user.paths);
  // A folder beside the user's home, such as /home/bob, counts although it is not in the fixed
  // list, but nothing below it does. A trailing slash or an unexpanded "~" makes a different text
  // and so no match.
  const struct {
    const char* path;
    bool ask;
  } cases[] = {
      {"/home/al/Desktop", true},
      {"/home/al/Desktop/", false},
      {"~/Desktop", false},
      {"/home/al/Desktop/x", false},
      {"/home/al/.local/share/Trash", true},
      {"/root", true},
      {"/root/", false},
      {"/root/x", false},
      {"/home/bob", true},
      {"/home/bob/", false},
      {"/home/bob/Desktop", false},
      {"/home/al", false},
      {"/home", false},
      {"/usr", false},
      {"/home/al/Music", false},
      {"", false},
  };
  for (const auto& probe : cases) EXPECT_EQ(checker.shouldAskToGrantAccessForPath(probe.path), probe.ask) << probe.path;

  // The parent of /root is "/", so the rule for neighbouring homes would otherwise take in /usr
  // and every other top-level folder.
  CheckerUser root("", QStringLiteral("/root"));
  EXPECT_FALSE(AccessChecker(root.paths).shouldAskToGrantAccessForPath("/usr"))
      << "with the home directly in \"/\" no top-level folder counts as a home";
}

namespace {

// A scanned "/" with the given folders refused; folders are made in the
// order given, parents first.
struct RefusedTree {
  TreeFixture fixture;
  FolderSystemItem* top = nullptr;
  std::map<std::string, FolderSystemItem*> folders;

  // Splits each path at its last slash: "home/al/Documents" goes under the folder stored as
  // "home/al" with the name "Documents", and a path without a slash goes under the top. A parent
  // missing from the map makes at() throw, hence parents first.
  RefusedTree(const char* rootPath, std::initializer_list<std::pair<const char*, bool>> entries) {
    top = fixture.root(rootPath);
    for (const auto& [relative, refused] : entries) {
      const std::string path = relative;
      const size_t slash = path.rfind('/');
      FolderSystemItem* parent = slash == std::string::npos ? top : folders.at(path.substr(0, slash));
      FolderSystemItem* folder = fixture.folder(parent, slash == std::string::npos ? path : path.substr(slash + 1));
      // Refusal is only a mark on the item here, so the test needs no real folders or permissions.
      folder->setAccessDenied(refused);
      folders[path] = folder;
    }
    TreeFixture::finish(top);
  }
};

}  // namespace

// The refused protected folders of a scanned tree: the fixed list in its
// order, then other homes in name order; other refusals are left out.
TEST(AccessCheckerTree, RefusedProtectedFoldersInOrder) {
  CheckerUser user;
  const AccessChecker checker(user.paths);
  // Documents is added before Desktop yet reported after it, because the fixed list sets the
  // order. user2 comes before user10, so digits compare as numbers, not character by character.
  // Music, usr/secret and var are refused but not protected, and Downloads is protected but not
  // refused.
  RefusedTree volume("/", {{"home", false},
                           {"home/user10", true},
                           {"home/al", false},
                           {"home/al/Documents", true},
                           {"home/al/Desktop", true},
                           {"home/al/Downloads", false},
                           {"home/al/Music", true},
                           {"home/user2", true},
                           {"home/open", false},
                           {"root", true},
                           {"usr", false},
                           {"usr/secret", true},
                           {"var", true}});
  EXPECT_EQ(checker.inaccessibleFoldersIn(volume.top),
            QStringList({"~/Desktop", "~/Documents", "/root", "/home/user2", "/home/user10"}));

  // A scan may start at the home itself; the protected paths are still found below that root.
  RefusedTree home("/home/al", {{"Desktop", true}, {"Documents", false}, {".local", false}, {".local/share", false}, {".local/share/Trash", true}});
  EXPECT_EQ(checker.inaccessibleFoldersIn(home.top), QStringList({"~/Desktop", "~/.local/share/Trash"}));

  // Refusing /home/al does not hide the refused Documents inside it, which is still reported.
  RefusedTree homes("/home", {{"bob", true}, {"al", true}, {"al/Documents", true}});
  EXPECT_EQ(checker.inaccessibleFoldersIn(homes.top), QStringList({"~/Documents", "/home/bob"}))
      << "the user's own home is never listed as another's";

  // A tree that holds no protected folder gives an empty list, as does a null root.
  RefusedTree elsewhere("/srv", {{"data", true}});
  EXPECT_EQ(checker.inaccessibleFoldersIn(elsewhere.top), QStringList());
  EXPECT_EQ(checker.inaccessibleFoldersIn(nullptr), QStringList());
}

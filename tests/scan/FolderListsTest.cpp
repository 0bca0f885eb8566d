/*
 * Checks the two saved folder lists, favourites and recents: how they load, grow, shrink and save,
 * and how they pass removed, copied and collected files on to the scanned trees of their entries.
 * The controllers reach their store through the process-wide UserDefaults::standard(), so a test
 * installs its own store before it makes a controller and puts the earlier one back at the end.
 * The listed folders are real directories in a temporary folder, because adding a path that does
 * not exist is refused. Files inside a scanned favourite exist just as nodes of its tree.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QVariantList>
#include <filesystem>
#include <functional>

#include "TempDir.h"
#include "scan/FFoldersController.h"
#include "scan/FolderItem.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemTree.h"
#include "scan/RecentsController.h"
#include "settings/UserDefaults.h"

namespace {

// A home folder in a temporary folder and a fresh defaults store.
struct Home {
  TempDir dir;
  std::shared_ptr<MemoryUserDefaults> defaults = std::make_shared<MemoryUserDefaults>();
  // Read in the member initialiser, before the constructor body installs the fresh store; read any
  // later, it would make the destructor restore this test's own store.
  std::shared_ptr<UserDefaults> previous = UserDefaults::standard();

  // Makes Downloads but not Applications, so that the default list meets one standard folder that
  // exists and one that does not.
  Home() {
    UserDefaults::setStandard(defaults);
    dir.makeDir("Downloads");
  }
  ~Home() { UserDefaults::setStandard(previous); }

  QString path(const std::string& relative = "") const {
    return QString::fromStdString(relative.empty() ? dir.path() : dir.file(relative));
  }
  // The path as file-system bytes, the form in which the controllers take and compare paths.
  QByteArray bytes(const std::string& relative = "") const { return QFile::encodeName(path(relative)); }
  FFoldersController::StandardFolders folders() const {
    return {path(), path("Applications"), path("Downloads")};
  }
  QStringList stored(const char* key) const { return defaults->value(key).toStringList(); }
};

QStringList pathsOf(const FolderItemsController& list) {
  QStringList paths;
  for (const auto& item : list.getFoldersArray()) paths.append(item->getPath());
  return paths;
}

TEST(FavoriteFolders, DefaultsAreTheStandardFoldersThatExist) {
  {
    Home home;
    FFoldersController favorites(home.folders());
    EXPECT_FALSE(favorites.initFromPreferences()) << "nothing stored";
    favorites.initFolderListByDefault();
    EXPECT_EQ(pathsOf(favorites), (QStringList{home.path(), home.path("Downloads")}));
  }
  {
    Home home;
    home.dir.makeDir("Applications");
    // folders() does not name Dropbox: the controller looks for it in the home folder by itself,
    // and takes it when it is a directory.
    home.dir.makeDir("Dropbox");
    FFoldersController favorites(home.folders());
    favorites.initFolderListByDefault();
    // Applications comes before home here, although folders() passes home first.
    EXPECT_EQ(pathsOf(favorites), (QStringList{home.path("Applications"), home.path(), home.path("Downloads"),
                                               home.path("Dropbox")}));
    EXPECT_EQ(favorites.getFoldersArray()[3]->getName(), "Dropbox");
  }
  {
    Home home;
    home.dir.writeFile("Dropbox");  // a file, not a folder
    FFoldersController favorites(home.folders());
    favorites.initFolderListByDefault();
    EXPECT_EQ(pathsOf(favorites), (QStringList{home.path(), home.path("Downloads")}));
  }
}

TEST(FavoriteFolders, LoadingKeepsTheHomeFolderAndDropsWhatIsGone) {
  struct Case {
    const char* what;
    // A function and not a value, because the temporary paths are not known until the row's own
    // Home exists.
    std::function<QVariant(const Home&)> stored;
    bool loaded;
    QStringList expected;  // relative to home; "~" is home itself
  };
  // Paths that are gone and elements such as 42 or a map are dropped, and home is appended when
  // the list lacks it: 42, Music and a map load as Music, then home. An empty list still counts as
  // loaded and gets home, but a value that is no list loads nothing at all.
  const Case cases[] = {
      {"lacks home", [](const Home& h) { return QVariantList{h.path("Downloads"), h.path("Music")}; }, true, {"Downloads", "Music", "~"}},
      {"empty", [](const Home&) { return QVariantList{}; }, true, {"~"}},
      {"all gone", [](const Home& h) { return QVariantList{h.path("gone1"), h.path("gone2")}; }, true, {"~"}},
      {"home kept in place", [](const Home& h) { return QVariantList{h.path(), h.path("Music")}; }, true, {"~", "Music"}},
      {"not a list", [](const Home&) { return QVariant(QStringLiteral("broken")); }, false, {}},
      {"odd elements skipped", [](const Home& h) { return QVariantList{42, h.path("Music"), QVariantMap{}}; }, true, {"Music", "~"}},
  };
  for (const Case& c : cases) {
    Home home;
    home.dir.makeDir("Music");
    home.defaults->setValue("FFolders", c.stored(home));
    FFoldersController favorites(home.folders());
    EXPECT_EQ(favorites.initFromPreferences(), c.loaded) << c.what;
    QStringList expected;
    for (const QString& name : c.expected) expected.append(name == "~" ? home.path() : home.path(name.toStdString()));
    EXPECT_EQ(pathsOf(favorites), expected) << c.what;
    // Saving writes back the list as loaded, so dropped entries leave the store too. In the "not a
    // list" row the text "broken" gives way to an empty list.
    favorites.saveToPreferences();
    EXPECT_EQ(home.stored("FFolders"), expected) << c.what;
  }
}

TEST(FavoriteFolders, EntriesAreFoundByTheirExactPath) {
  Home home;
  home.dir.makeDir("Music");
  home.dir.makeDir("music");
  FFoldersController favorites(home.folders());
  ASSERT_NE(favorites.addFolderToList(home.bytes("Music"), true), nullptr);
  EXPECT_EQ(favorites.addFolderToList(home.bytes("Music"), true), nullptr) << "listed already";
  EXPECT_NE(favorites.addFolderToList(home.bytes("music"), true), nullptr) << "case makes another entry";
  // Paths are compared as given, without tidying, so "Music" and "Music/" become two entries for
  // one directory.
  EXPECT_NE(favorites.addFolderToList(home.bytes("Music") + "/", true), nullptr) << "so does a trailing slash";
  EXPECT_EQ(favorites.addFolderToList(home.bytes("nothing"), true), nullptr);
  EXPECT_EQ(favorites.foldersCount(), 3);
  EXPECT_TRUE(favorites.isFolderFavorite(home.bytes("music")));
  EXPECT_FALSE(favorites.isFolderFavorite(home.bytes("MUSIC")));
  const auto entry = favorites.getFolderItemByPath(home.bytes("music"));
  EXPECT_EQ(favorites.getIndexOfItem(entry.get()), 1);
  // Has the same path as the entry at index 0 but is another object. getIndexOfItem looks for the
  // object itself, so it reports kNotFound.
  FolderItem stranger(home.bytes("Music"), "Music", 0, 0, 0);
  EXPECT_EQ(favorites.getIndexOfItem(&stranger), FolderItemsController::kNotFound);
  favorites.removeFolderFromList(home.bytes("music"));
  EXPECT_EQ(pathsOf(favorites), (QStringList{home.path("Music"), home.path("Music") + "/"}));
  // A second object with the path of the first entry. Unlike getIndexOfItem, removal goes by
  // equality, so taking out the first leaves neither of the two.
  favorites.addFolderItemToList(std::make_shared<FolderItem>(home.bytes("Music"), "Music", 0, 0, 0));
  favorites.removeFolderItemFromList(favorites.getFoldersArray()[0].get());
  EXPECT_EQ(pathsOf(favorites), (QStringList{home.path("Music") + "/"})) << "an equal entry leaves with it";
}

TEST(RecentFolders, NewestFirstWithinTheLimit) {
  Home home;
  for (int at = 0; at < 12; ++at) home.dir.makeDir("r" + std::to_string(at));
  RecentsController recents;
  EXPECT_EQ(recents.recentsLimit(), 10);
  EXPECT_FALSE(recents.initFromPreferences());
  EXPECT_EQ(recents.foldersCount(), 0) << "recents have no defaults";
  // Ten additions fill the list exactly to its limit. Each one goes to the front, so r9 ends up
  // first and r0 last.
  for (int at = 0; at < 10; ++at) ASSERT_NE(recents.addFolderToList(home.bytes("r" + std::to_string(at)), true), nullptr);
  EXPECT_EQ(recents.getFoldersArray().front()->getPath(), home.path("r9"));
  EXPECT_EQ(recents.getFoldersArray().back()->getPath(), home.path("r0"));

  // Holding the old entry keeps its address in use, so the comparison of pointers below cannot be
  // upset by a new entry placed at the same address.
  const auto oldEntry = recents.getFolderItemByPath(home.bytes("r5"));
  const auto moved = recents.addFolderToList(home.bytes("r5"), true);
  EXPECT_EQ(recents.foldersCount(), 10);
  EXPECT_EQ(recents.getFoldersArray().front(), moved);
  EXPECT_NE(moved, oldEntry) << "a new entry at the front";

  // An eleventh folder pushes out the last entry. That is still r0, since moving r5 to the front
  // did not change the end of the list.
  recents.addFolderToList(home.bytes("r10"), true);
  EXPECT_EQ(recents.foldersCount(), 10);
  EXPECT_EQ(recents.getFolderItemByPath(home.bytes("r0")), nullptr) << "the oldest fell off";

  EXPECT_EQ(recents.addFolderToList(home.bytes("missing"), true), nullptr);
  EXPECT_EQ(recents.foldersCount(), 10);
  std::filesystem::remove(home.dir.file("r10"));
  // Adding a folder that has vanished returns null and also drops its existing entry. "missing"
  // above had no entry, so the count stayed at 10 there.
  EXPECT_EQ(recents.addFolderToList(home.bytes("r10"), true), nullptr);
  EXPECT_EQ(recents.getFolderItemByPath(home.bytes("r10")), nullptr) << "a vanished folder's entry is gone";

  recents.saveToPreferences();
  RecentsController restored;
  EXPECT_TRUE(restored.initFromPreferences());
  // Loading has to keep the stored order; putting each loaded folder at the front, as an addition
  // does, would reverse the list.
  EXPECT_EQ(pathsOf(restored), pathsOf(recents));
  EXPECT_EQ(home.stored("Recents"), pathsOf(recents));
}

TEST(RecentFolders, TheDesktopsMaximumCapsTheList) {
  struct Case {
    int64_t platformMaximum;
    int64_t limit;
    int64_t kept;  // after adding 12 folders
  };
  // The limit is the smaller of the desktop's maximum and 10, so 25 gives 10 and 3 stays 3. With 0
  // or -1 the limit is reported unchanged, yet the folder just added is kept, so the list holds
  // one entry and not none.
  const Case cases[] = {{3, 3, 3}, {10, 10, 10}, {25, 10, 10}, {0, 0, 1}, {-1, -1, 1}};
  for (const Case& c : cases) {
    Home home;
    RecentsController recents(c.platformMaximum);
    EXPECT_EQ(recents.recentsLimit(), c.limit);
    for (int at = 0; at < 12; ++at) {
      home.dir.makeDir("r" + std::to_string(at));
      recents.addFolderToList(home.bytes("r" + std::to_string(at)), true);
    }
    EXPECT_EQ(recents.foldersCount(), c.kept) << c.platformMaximum;
    EXPECT_EQ(recents.getFoldersArray().front()->getPath(), home.path("r11")) << c.platformMaximum;
  }
}

TEST(RecentFolders, AStoredListLongerThanTheLimitLoadsWholeAndShrinksOnTheNextAddition) {
  Home home;
  QVariantList stored;
  for (int at = 0; at < 5; ++at) {
    home.dir.makeDir("r" + std::to_string(at));
    stored.append(home.path("r" + std::to_string(at)));
  }
  home.defaults->setValue("Recents", stored);
  RecentsController recents(3);
  EXPECT_TRUE(recents.initFromPreferences());
  EXPECT_EQ(recents.foldersCount(), 5);
  home.dir.makeDir("new");
  // The list grows to six entries and is then cut from the end to the limit of 3, which drops r2,
  // r3 and r4.
  recents.addFolderToList(home.bytes("new"), true);
  EXPECT_EQ(pathsOf(recents), (QStringList{home.path("new"), home.path("r0"), home.path("r1")}));
}

// A favourite whose folder was scanned: /home/docs with a.txt and sub/b.txt.
struct ScannedFavorite {
  std::shared_ptr<FolderItem> entry;
  // The nodes are allocated in this tree's arena, so a and b are plain pointers that hold good
  // while the tree lives.
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  FileSystemItem* a = nullptr;
  FileSystemItem* b = nullptr;

  // The directory at path must exist beforehand, or addFolderToList returns null and there is no
  // entry to give the tree to. The files and "sub" are not needed on disk.
  ScannedFavorite(FolderItemsController& list, const QByteArray& path) {
    entry = list.addFolderToList(path, true);
    auto* root = FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), path.toStdString(), nullptr, 0, 0,
                                                            false, false);
    tree->setRoot(root);
    a = FileSystemItem::initWithPathSize(tree->mainArena(), "a.txt", root, 10, 0, false, false);
    auto* sub = FolderSystemItem::initWithPathSize(tree->mainArena(), "sub", root, 0, 0, false, false);
    b = FileSystemItem::initWithPathSize(tree->mainArena(), "b.txt", sub, 20, 0, false, false);
    // Run once the last file is in place, so that the root's total covers the 10 bytes of a.txt
    // and the 20 of sub/b.txt.
    root->calctotalsize();
    // Ties the tree to the list entry; updates made through the list reach the nodes by way of
    // this root.
    entry->setScannedRoot(ItemRef(root));
  }
};

TEST(FolderListsAfterFileOperations, RemovedFoldersLeaveTheListAndRemovedFilesLeaveTheTrees) {
  Home home;
  home.dir.makeDir("docs");
  home.dir.makeDir("photos/2024");
  home.dir.makeDir("photosets");
  FFoldersController favorites(home.folders());
  ScannedFavorite docs(favorites, home.bytes("docs"));
  favorites.addFolderToList(home.bytes("photos/2024"), true);
  favorites.addFolderToList(home.bytes("photosets"), true);
  favorites.saveToPreferences();
  // The number of saves so far. It must not move when a removal changes a tree but leaves the list
  // as it was.
  const int saves = home.defaults->synchronizeCount();

  std::vector<ItemRef> cut;
  // Starts as true, so the check below passes only if the call itself writes false.
  bool removedFolder = true;
  EXPECT_TRUE(favorites.updateAllAfterRemovingFiles({home.bytes("docs/a.txt"), home.bytes("docs/sub/b.txt")}, cut,
                                                    &removedFolder));
  EXPECT_FALSE(removedFolder);
  EXPECT_EQ(favorites.foldersCount(), 3) << "a file inside a favourite only changes its tree";
  ASSERT_EQ(cut.size(), 2u) << "each cut item handed over once";
  EXPECT_EQ(cut[0]->fullPath(), home.bytes("docs/a.txt"));
  EXPECT_EQ(cut[1]->fullPath(), home.bytes("docs/sub/b.txt"));
  EXPECT_EQ(home.defaults->synchronizeCount(), saves) << "nothing to save";

  cut.clear();
  EXPECT_TRUE(favorites.updateAllAfterRemovingFiles({home.bytes("photos")}, cut, &removedFolder));
  EXPECT_TRUE(removedFolder);
  EXPECT_EQ(pathsOf(favorites), (QStringList{home.path("docs"), home.path("photosets")}))
      << "the folder above a favourite took it along; a name that only starts alike stays";
  EXPECT_EQ(home.stored("FFolders"), pathsOf(favorites)) << "saved at once";

  // The flag is optional: with a null pointer the entry is still removed and the change still
  // reported by the return value.
  EXPECT_TRUE(favorites.updateAllAfterRemovingFiles({home.bytes("docs")}, cut, nullptr));
  EXPECT_EQ(pathsOf(favorites), (QStringList{home.path("photosets")}));
  // This path matches no entry and lies in no scanned tree, so the call returns false. The flag
  // was last set to true by the removal of "photos", so it has to be written here as well.
  EXPECT_FALSE(favorites.updateAllAfterRemovingFiles({home.bytes("elsewhere")}, cut, &removedFolder));
  EXPECT_FALSE(removedFolder);
}

TEST(FolderListsAfterFileOperations, CopiesAndCollectedFlagsReachEveryEntrysTree) {
  Home home;
  home.dir.makeDir("docs");
  home.dir.makeDir("other");
  RecentsController recents;
  ScannedFavorite docs(recents, home.bytes("docs"));
  ScannedFavorite other(recents, home.bytes("other"));
  std::vector<ItemRef> added;
  // Copies a.txt from the tree of "other" into docs/sub/new, a folder the docs tree does not have
  // yet, so the update has to create that node before it can hang the copy below it.
  EXPECT_TRUE(recents.updateAllAfterCreatingFiles({{ItemRef(other.a), "a.txt"}}, home.bytes("docs/sub/new"), added));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->fullPath(), home.bytes("docs/sub/new/a.txt"));
  // The target lies in neither entry's folder, so no tree takes the copy and the result is false.
  EXPECT_FALSE(recents.updateAllAfterCreatingFiles({{ItemRef(other.a), "a.txt"}}, home.bytes("x"), added));

  // One call carries paths from two entries, and each path has to find its way to the tree that
  // holds it.
  recents.updateAddedItemsToCollection({home.bytes("docs/sub/b.txt"), home.bytes("other/a.txt")});
  EXPECT_TRUE(docs.b->isCollected());
  EXPECT_TRUE(other.a->isCollected());
  // Naming a folder clears the flag of the files below it: b.txt was collected by its own path and
  // is released through "docs/sub". The other tree keeps its flag.
  recents.updateRemovedItemsInCollection({home.bytes("docs/sub")});
  EXPECT_FALSE(docs.b->isCollected());
  EXPECT_TRUE(other.a->isCollected());
}

}  // namespace

namespace {

// Favourites and recents whose paths are not UTF-8 come back from the
// defaults file byte for byte; the others stay plain text there.
TEST(FolderLists, PathsThatAreNotUtf8SurviveTheDefaultsFile) {
  TempDir dir;
  // The byte \xff cannot occur in UTF-8, and \xe9 is not followed by the bytes it would need
  // there, so a trip through decoded text would not give this name back.
  const std::string odd = "caf\xe9-\xff";
  dir.makeDir(odd);
  dir.makeDir("plain");
  const QByteArray oddPath = QByteArray::fromStdString(dir.file(odd));
  const QByteArray plainPath = QByteArray::fromStdString(dir.file("plain"));
  const QString file = QString::fromStdString(dir.file("defaults.json"));
  const std::shared_ptr<UserDefaults> previous = UserDefaults::standard();
  {
    auto store = std::make_shared<JsonFileUserDefaults>(file);
    UserDefaults::setStandard(store);
    RecentsController recents;
    ASSERT_NE(recents.addFolderToList(plainPath, true), nullptr);
    ASSERT_NE(recents.addFolderToList(oddPath, true), nullptr);
    recents.saveToPreferences();
    // The odd folder was added last and stands at the front, so index 1 is the plain one.
    EXPECT_EQ(store->value("Recents").toList().value(1).typeId(), QMetaType::QString) << "plain text stays text";
  }
  // A second store on the same file has to read it afresh, so what is restored comes from the disk
  // and not from the first store's memory.
  auto reread = std::make_shared<JsonFileUserDefaults>(file);
  UserDefaults::setStandard(reread);
  RecentsController restored;
  EXPECT_TRUE(restored.initFromPreferences());
  ASSERT_EQ(restored.foldersCount(), 2);
  EXPECT_EQ(restored.getFoldersArray()[0]->getPathBytes(), oddPath);
  EXPECT_EQ(restored.getFoldersArray()[1]->getPathBytes(), plainPath);
  UserDefaults::setStandard(previous);
}

}  // namespace

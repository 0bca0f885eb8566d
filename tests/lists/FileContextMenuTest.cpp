/*
 * Checks which commands the context menu of a file list offers, how they are titled and whom they
 * reach. The fixture builds a small scanned tree and wires one menu to three doubles: an owner
 * that answers which rows are selected, and a diagram and a Selected list that record what they
 * are asked to do. A test sets the owner's answers and the scanning state, opens the menu by
 * emitting aboutToShow, then reads or triggers its actions. That order matters, because the menu
 * takes in the answers as it opens. Looks are compared as short strings with one letter per
 * command.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <map>
#include <string>

#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "foundation/RateDialog.h"
#include "lists/FileContextMenuContoller.h"
#include "lists/FileContextMenuContollerListener.h"
#include "lists/FileContextMenuDiagram.h"
#include "lists/ListsCollection.h"
#include "lists/ListsServices.h"

namespace {

using Item = FileContextMenuContoller::Item;
using Items = std::vector<FileSystemItem*>;

// The owning list: answers what a test sets and counts what it is told.
class MenuOwnerDouble : public FileContextMenuContollerListener {
 public:
  // No value and an empty vector are different answers. With an empty vector Go to Folder is
  // expected disabled, without a value it is expected hidden.
  std::optional<Items> items;
  std::optional<QList<QByteArray>> paths;
  FileSystemItem* lastItem = nullptr;
  std::optional<QByteArray> lastPath;
  bool canOpen = true;
  int openFolderRequests = 0;
  int willOpenCalls = 0;

  // Items with their paths, as a list reports the rows it shows.
  void answer(const Items& rows) {
    // Items and paths are set together and in the same order. A test that needs rows with paths
    // but no items sets the two fields itself.
    items = rows;
    QList<QByteArray> rowPaths;
    for (FileSystemItem* row : rows) rowPaths << row->getFullPath();
    paths = rowPaths;
  }

  std::optional<Items> fileContextMenuControllerGetSelectedItems() override { return items; }
  FileSystemItem* fileContextMenuControllerGetLastSelectedItem() override { return lastItem; }
  std::optional<QList<QByteArray>> fileContextMenuControllerGetSelectedItemsPaths() override { return paths; }
  std::optional<QByteArray> fileContextMenuControllerGetPathForLastSelectedItem() override { return lastPath; }
  void fileContextMenuControllerWantsToOpenFolder() override { ++openFolderRequests; }
  void fileContextMenuControllerWillOpenMenu() override { ++willOpenCalls; }
  bool fileContextMenuControllerCanOpenMenu() override { return canOpen; }
};

// The Selected list, recording each call with the items it was given.
class SelectedListDouble : public ListsCollection {
 public:
  // Items are kept as pointers, so comparing the calls checks that the very same tree items
  // arrived, in the same order and in one call.
  std::vector<std::pair<std::string, Items>> calls;

  bool addItemsToCollection(const Items& items) override {
    calls.emplace_back("add", items);
    return true;
  }
  // Recorded under a name of its own, so a Deselect that removed items one at a time would not
  // match the "remove" call the tests expect.
  void removeFromCollectionItem(FileSystemItem* item) override { calls.emplace_back("removeOne", Items{item}); }
  void removeFromCollectionItems(const Items& items) override { calls.emplace_back("remove", items); }
  void setIsDragging(bool) override {}
  void doDeleteItemsToTrash(const Items& items) override { calls.emplace_back("trash", items); }
  void doMoveFilesFromArray(const Items& items) override { calls.emplace_back("move", items); }
  void doCopyFilesToFolderForItems(const Items& items) override { calls.emplace_back("copy", items); }
};

// The diagram, recording each request as one line.
class MenuDiagramDouble : public FileContextMenuDiagram {
 public:
  // A request for several paths stays one entry with the paths joined by commas, such as "reveal
  // /scan/a.txt,/scan/folder". Two separate requests would give two entries and fail the
  // comparison.
  QStringList requests;

  void startScanFolder(const QByteArray& path) override { requests << QStringLiteral("scan ") + path; }
  void openFileItemsInFinder(const QList<QByteArray>& paths) override {
    requests << QStringLiteral("reveal ") + joined(paths);
  }
  void openItemInfoInFinder(const QList<QByteArray>& paths) override {
    requests << QStringLiteral("info ") + joined(paths);
  }
  // The prefixes "look item" and "look path" tell the two overloads apart, since both could end in
  // the same path.
  void openQuickLookInFinder(FileSystemItem* item) override {
    requests << QStringLiteral("look item ") + item->getFullPath();
  }
  void openQuickLookInFinder(const QByteArray& path) override { requests << QStringLiteral("look path ") + path; }
  // The column's requests, which the menu never makes.
  void setHiliteOnRadial(FileSystemItem*) override { requests << QStringLiteral("hilite"); }
  void startDrillInAnumation(FolderSystemItem*) override { requests << QStringLiteral("drill"); }
  void openQuickLookInFinderIfVisible(FileSystemItem*) override { requests << QStringLiteral("follow"); }
  void openQuickLookInFinderIfVisible(const QByteArray&) override { requests << QStringLiteral("follow"); }

 private:
  static QString joined(const QList<QByteArray>& paths) {
    QStringList texts;
    for (const QByteArray& path : paths) texts << QString::fromUtf8(path);
    return texts.join(QLatin1Char(','));
  }
};

// A scanned tree with one item of each kind the menu tells apart, and a
// menu wired to doubles.
class FileContextMenuTest : public ::testing::Test {
 protected:
  FileContextMenuTest() {
    // The setting is static and so shared by all tests in the process. It is fixed here because
    // the expectations for hidden_ depend on it: with false, the hidden file may be copied but not
    // selected, moved or removed.
    RateDialog::setAllowRemovingHiddenFiles(false);
    root_ = tree_.root("/scan");
    folder_ = tree_.folder(root_, "folder");
    package_ = tree_.package(root_, "Tool.app");
    file_ = tree_.file(root_, "a.txt", 10);
    collected_ = tree_.file(root_, "b.txt", 10);
    collected_->setCollected(true);
    // The folder carries the collected mark while inner.txt is never marked itself, which gives
    // the case of an item locked by its parent.
    FolderSystemItem* picked = tree_.folder(root_, "picked");
    picked->setCollected(true);
    insidePicked_ = tree_.file(picked, "inner.txt", 10);
    hidden_ = tree_.file(root_, ".secret", 10, true);
    TreeFixture::finish(root_);

    menu_.setListener(owner_);
    menu_.setRadialController(diagram_);
    menu_.setDoCollection(selected_);
    // The menu gets a callback and not a value, so a test changes state_ and opens the menu again
    // to see the effect.
    menu_.setScanningState([this] { return state_; });
  }
  // The services object outlives the test, so the list that a test shared through it is taken out
  // again. The test without a Selected list relies on none being shared when it starts.
  ~FileContextMenuTest() override { ListsServices::shared().setCollection({}); }

  // What the user sees when the menu opens.
  void open() { emit menu_.menu()->aboutToShow(); }
  QAction* item(Item kind) const { return menu_.action(kind); }
  // Opens the menu first so that the action reflects the current answers. Triggering a disabled
  // QAction does nothing, so the enabled state is asserted before; otherwise a refused command
  // would look like one that reached nobody. A failed assertion leaves this helper only, and the
  // calling test goes on.
  void choose(Item kind) {
    open();
    QAction* action = item(kind);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
    action->trigger();
  }

  // Each item as "H" hidden, "D" shown disabled or "E" shown enabled, in
  // menu order, groups split by blanks.
  std::string look() const { return look(menu_); }
  // Takes the menu as a parameter so that a second menu, built inside a test, can be compared with
  // the fixture's.
  static std::string look(const FileContextMenuContoller& menu) {
    std::string text;
    const Item order[] = {Item::scan, Item::goToFolder, Item::select, Item::deselect,
                          Item::showInFinder, Item::getInformation, Item::quickLook, Item::quickRemove,
                          Item::moveToFolder, Item::copyToFolder};
    for (Item kind : order) {
      if (kind == Item::showInFinder || kind == Item::quickRemove) text += ' ';
      const QAction* action = menu.action(kind);
      // A missing action gives "?", so an empty menu shows up as a mismatch in the text and not as
      // a null dereference.
      text += !action ? '?' : !action->isVisible() ? 'H'
                          : action->isEnabled()    ? 'E'
                                                   : 'D';
    }
    return text;
  }

  TreeFixture tree_;
  FolderSystemItem* root_ = nullptr;
  FolderSystemItem* folder_ = nullptr;
  FolderSystemItem* package_ = nullptr;
  FileSystemItem* file_ = nullptr;
  FileSystemItem* collected_ = nullptr;
  FileSystemItem* insidePicked_ = nullptr;
  FileSystemItem* hidden_ = nullptr;
  int state_ = 0;
  std::shared_ptr<MenuOwnerDouble> owner_ = std::make_shared<MenuOwnerDouble>();
  std::shared_ptr<MenuDiagramDouble> diagram_ = std::make_shared<MenuDiagramDouble>();
  std::shared_ptr<SelectedListDouble> selected_ = std::make_shared<SelectedListDouble>();
  // Declared last and therefore destroyed first, while the doubles and the state_ its callback
  // reads still exist.
  FileContextMenuContoller menu_;
};

// One menu is reopened for every case, so the table also shows that nothing from the previous
// opening sticks: a command hidden for one case must come back when the next one needs it.
TEST_F(FileContextMenuTest, ItemsFollowTheScanningStateTheRowsAndWhetherTheListMayAct) {
  struct Case {
    int state;
    std::optional<Items> rows;
    bool sourceEnabled;
    // For example "HEEH EEE DDD" reads: Scan hidden, Go to Folder and Select enabled, Deselect
    // hidden; the three file manager commands enabled; Quick Remove, Move and Copy shown but
    // disabled.
    const char* expected;
  };
  const std::optional<Items> none;
  const Case cases[] = {
      // A file: Go to Folder hidden, Select offered, everything acts.
      {0, Items{file_}, true, "HHEH EEE EEE"},
      // A folder opens; a package does not.
      {0, Items{folder_}, true, "HEEH EEE EEE"},
      {0, Items{package_}, true, "HHEH EEE EEE"},
      // Another path being scanned stops the operations only; the selected
      // volume being scanned also stops selecting and opening.
      {1, Items{folder_}, true, "HEEH EEE DDD"},
      {2, Items{folder_}, true, "HDDH EEE DDD"},
      // Two rows: Go to Folder shown but disabled.
      {0, Items{file_, folder_}, true, "HDEH EEE EEE"},
      // Only collected rows: Select hidden, Deselect offered; a mixture both.
      {0, Items{collected_}, true, "HHHE EEE EEE"},
      {0, Items{file_, collected_}, true, "HDEE EEE EEE"},
      {2, Items{file_, collected_}, true, "HDDD EEE DDD"},
      // Nothing selectable: inside a collected folder even Copy is refused;
      // a hidden file may still be copied.
      {0, Items{insidePicked_}, true, "HHDH EEE DDD"},
      {0, Items{hidden_}, true, "HHDH EEE DDE"},
      // A column that may not act disables selecting and the operations.
      {0, Items{folder_}, false, "HDDH EEE DDD"},
      {0, Items{collected_}, false, "HDDD EEE DDD"},
      // Rows without items: nothing to select or operate on.
      {0, Items{}, true, "HDDH EEE HHH"},
      {0, none, true, "HHDH DDD HHH"},
  };
  for (const Case& c : cases) {
    state_ = c.state;
    // Set in every round, because the menu keeps the value of the case before.
    menu_.setIsSourceEnable(c.sourceEnabled);
    if (c.rows) {
      owner_->answer(*c.rows);
    } else {
      // Both answers are withdrawn, since a leftover path list from the previous case would keep
      // the file manager commands enabled.
      owner_->items.reset();
      owner_->paths.reset();
    }
    open();
    std::string rows;
    for (FileSystemItem* row : c.rows.value_or(Items{})) rows += row->getFullPath().toStdString() + " ";
    EXPECT_EQ(look(), c.expected) << "state " << c.state << ", rows " << (c.rows ? rows : "none")
                                  << (c.sourceEnabled ? "" : ", list may not act");
  }
}

TEST_F(FileContextMenuTest, TheMenuHasTheTableTitlesInOrderForOneRowAndForSeveral) {
  using Titles = FileContextMenuContrtollerLocalizable;
  // Null strings stand for the separators. Hidden actions are listed too, because actions()
  // returns them whether visible or not, so the list is the same for one row and for several.
  const QStringList expected = {Titles::scanMenuItemTitle(), Titles::goToFolderMenuItemTitle(),
                                Titles::selectMenuItemTitle(), Titles::deselectMenuItemTitle(),
                                QString(), Titles::showInFinderMenuItemTitle(),
                                Titles::getInformationMenuItemTitle(), Titles::quickLookMenuItemTitle(),
                                QString(), Titles::quickRemoveMenuItemTitle(),
                                Titles::moveToFolderMenuItemTitle(), Titles::copyFolderMenuItemTitle()};
  // The other titles are compared with the table they come from and would match under any wording.
  // These two lines pin the actual text: index 5 follows the first separator and index 10 is the
  // second command after the other one.
  EXPECT_EQ(expected[5], QStringLiteral("Show in File Manager"));
  EXPECT_EQ(expected[10], QStringLiteral("Move to Folder..."));
  for (const Items& rows : {Items{file_}, Items{file_, folder_, collected_}}) {
    owner_->answer(rows);
    open();
    QStringList titles;
    for (const QAction* action : menu_.menu()->actions()) titles << (action->isSeparator() ? QString() : action->text());
    EXPECT_EQ(titles, expected) << rows.size() << " rows";
    // The count runs on over both rounds: 1 after the opening with one row, 2 after the one with
    // three. Each opening must tell the owner exactly once.
    EXPECT_EQ(owner_->willOpenCalls, rows.size() == 1 ? 1 : 2);
  }
}

// Goes from refusal to permission to no owner at all, so the menu is seen staying empty, filling,
// and being emptied again after it had content.
TEST_F(FileContextMenuTest, WithoutAnOwnerOrWhileItRefusesTheMenuStaysEmpty) {
  owner_->answer({file_});
  owner_->canOpen = false;
  open();
  EXPECT_TRUE(menu_.menu()->actions().isEmpty());

  owner_->canOpen = true;
  open();
  EXPECT_FALSE(menu_.menu()->actions().isEmpty());

  // Drops the fixture's reference while the menu still has its listener set. The menu must not
  // keep the owner alive, or it would fill again here.
  owner_.reset();
  open();
  EXPECT_TRUE(menu_.menu()->actions().isEmpty());
}

TEST_F(FileContextMenuTest, RowsWithoutItemsOfferToScanTheirFolderNamedLiterally) {
  // The paths exist on disk, one as a folder and one as a file inside a folder, because there are
  // no items here that could tell the two kinds apart.
  TempDir dir;
  dir.makeDir("R&D \"x\"");
  dir.writeFile("Downloads/report.pdf", 10);
  const QByteArray base = QByteArray::fromStdString(dir.path());
  struct Case {
    QByteArray firstPath;
    QString title;
    QByteArray scanned;
  };
  const Case cases[] = {
      // A folder is scanned itself; "&" shows as it is, not as a shortcut mark.
      {base + "/R&D \"x\"", QStringLiteral("Scan \"R&&D \"x\"\""), base + "/R&D \"x\""},
      // A file names its folder.
      {base + "/Downloads/report.pdf", QStringLiteral("Scan \"Downloads\""), base + "/Downloads"},
  };
  for (const Case& c : cases) {
    owner_->items = Items{};
    // The first path decides the title and what is scanned. The second one is there to show that
    // it is ignored.
    owner_->paths = QList<QByteArray>{c.firstPath, base + "/other"};
    // State 1 comes first and 0 last on purpose: the command stays visible in both but is enabled
    // in 0 only, and the trigger after the loop needs it enabled.
    for (int state : {1, 0}) {
      state_ = state;
      open();
      ASSERT_TRUE(item(Item::scan)->isVisible());
      EXPECT_EQ(item(Item::scan)->text().toStdString(), c.title.toStdString());
      EXPECT_EQ(item(Item::scan)->isEnabled(), state == 0);
    }
    diagram_->requests.clear();
    item(Item::scan)->trigger();
    EXPECT_EQ(diagram_->requests, QStringList{QStringLiteral("scan ") + c.scanned});
  }
}

// Most cases pass a mixture of rows and expect only the fitting ones to arrive, so one unfit row
// must neither block the command nor slip through.
TEST_F(FileContextMenuTest, EachCommandReachesItsReceiverWithTheItemsThatQualify) {
  using Calls = std::vector<std::pair<std::string, Items>>;
  struct Case {
    Item command;
    Items rows;
    Calls selected;
    QStringList diagram;
    int openFolderRequests;
  };
  const QString a = QStringLiteral("/scan/a.txt");
  const QString folderPath = QStringLiteral("/scan/folder");
  // For Copy, for instance, the rows a.txt, .secret and inner.txt must arrive as a.txt and
  // .secret: hidden files may be copied, while an item inside a collected folder is left out. Move
  // drops .secret as well.
  const Case cases[] = {
      {Item::select, {file_, collected_, insidePicked_}, {{"add", {file_}}}, {}, 0},
      {Item::deselect, {file_, collected_, insidePicked_}, {{"remove", {collected_}}}, {}, 0},
      {Item::quickRemove, {file_, hidden_, insidePicked_}, {{"trash", {file_}}}, {}, 0},
      {Item::moveToFolder, {file_, hidden_, insidePicked_}, {{"move", {file_}}}, {}, 0},
      {Item::copyToFolder, {file_, hidden_, insidePicked_}, {{"copy", {file_, hidden_}}}, {}, 0},
      {Item::showInFinder, {file_, folder_}, {}, {QStringLiteral("reveal ") + a + "," + folderPath}, 0},
      {Item::getInformation, {file_, folder_}, {}, {QStringLiteral("info ") + a + "," + folderPath}, 0},
      {Item::goToFolder, {folder_}, {}, {}, 1},
  };
  for (const Case& c : cases) {
    // The doubles live as long as the test, so their records are emptied before each command.
    // Comparing all three afterwards shows that no other receiver was called.
    selected_->calls.clear();
    diagram_->requests.clear();
    owner_->openFolderRequests = 0;
    owner_->answer(c.rows);
    choose(c.command);
    EXPECT_EQ(selected_->calls, c.selected) << static_cast<int>(c.command);
    EXPECT_EQ(diagram_->requests, c.diagram) << static_cast<int>(c.command);
    EXPECT_EQ(owner_->openFolderRequests, c.openFolderRequests) << static_cast<int>(c.command);
  }
}

// Three choices are made but two requests expected. With an item the item is shown even though a
// path is set; without one the path is used; with neither, the command is still enabled and asks
// for nothing.
TEST_F(FileContextMenuTest, QuickLookShowsTheLastItemElseItsPath) {
  owner_->answer({file_, folder_});
  owner_->lastItem = folder_;
  owner_->lastPath = QByteArray("/elsewhere/x");
  choose(Item::quickLook);
  owner_->lastItem = nullptr;
  choose(Item::quickLook);
  owner_->lastPath.reset();
  choose(Item::quickLook);
  EXPECT_EQ(diagram_->requests,
            (QStringList{QStringLiteral("look item /scan/folder"), QStringLiteral("look path /elsewhere/x")}));
}

TEST_F(FileContextMenuTest, WithoutASelectedListTheMenuIsTheSameAndPicksTheListUpOnceItExists) {
  owner_->answer({file_, collected_});
  open();
  const std::string withList = look();

  // Never given one, and none shared yet: nothing is lost from the menu and
  // choosing does nothing.
  FileContextMenuContoller lonely;
  // This menu gets no scanning callback and no source setting either. Its look must still equal
  // that of the fixture's menu, which is at state 0.
  lonely.setListener(owner_);
  lonely.setRadialController(diagram_);
  emit lonely.menu()->aboutToShow();
  // These are the five commands that go to the Selected list. They must stay enabled without one,
  // so the trigger really runs their handlers.
  for (Item kind : {Item::select, Item::deselect, Item::quickRemove, Item::moveToFolder, Item::copyToFolder}) {
    ASSERT_TRUE(lonely.action(kind)->isEnabled());
    lonely.action(kind)->trigger();
  }
  EXPECT_EQ(look(lonely), withList);
  EXPECT_TRUE(selected_->calls.empty());

  // The Selected list appears: the same menu now reaches it.
  ListsServices::shared().setCollection(selected_);
  emit lonely.menu()->aboutToShow();
  lonely.action(Item::select)->trigger();
  // Exactly one call is expected, which also shows that the Select chosen earlier without a list
  // was dropped and not kept for later.
  EXPECT_EQ(selected_->calls, (std::vector<std::pair<std::string, Items>>{{"add", {file_}}}));

  // And when it goes, the menu copes again.
  selected_.reset();
  // The fixture has given up its reference, so nothing is left to record a call. What is checked
  // from here on is that choosing does not crash.
  emit lonely.menu()->aboutToShow();
  lonely.action(Item::select)->trigger();
  // The same for a menu that was given a list and then an empty pointer. choose() also asserts
  // that Quick Remove is still enabled.
  menu_.setDoCollection(std::weak_ptr<ListsCollection>());
  choose(Item::quickRemove);
}

}  // namespace

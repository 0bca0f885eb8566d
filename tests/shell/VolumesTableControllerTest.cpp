/*
 * Drives a volumes table controller against a real table widget and checks which row gets
 * selected, what the owner is told, and which entry receives a scan tree. The fixture wires the
 * controller to an owner that logs its callbacks as strings, so a test acts through clicks, keys
 * or controller calls and then compares the log and the selected row. User defaults are replaced
 * before the controller wakes, and the rows are filled and reloaded before anything is selected.
 * The string log is ordered, so tests usually clear it after their setup to see just the calls
 * that matter.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "FakeFileManager.h"
#include "FakeXdgOpen.h"
#include "TempDir.h"
#include "diagram/DiagramCollection.h"
#include "diagram/RadialController.h"
#include "foundation/SiteAddresses.h"
#include "scan/FFoldersController.h"
#include "scan/FolderSystemItem.h"
#include "scan/RecentsController.h"
#include "settings/UserDefaults.h"
#include "shell/VolumesTableController.h"
#include "uikit/HoverCustomButton.h"

namespace {

// The Selected list: records the folders whose listed items it was asked to
// drop.
class RecordingCollection : public DiagramCollection {
 public:
  // Raw pointers kept for identity checks; the tests compare them with the root of the tree that
  // was replaced and never look inside them.
  std::vector<FolderSystemItem*> dropped;
  bool isReviewWindowVisible() const override { return false; }
  void updateState() override {}
  void setCurrentOperationListener(std::weak_ptr<CollectionOperationListener>) override {}
  void removeChildrenOfFolderItem(FolderSystemItem* folder) override { dropped.push_back(folder); }
};

// Stands in for the window that owns the table. Callbacks append a word to one shared list, which
// lets a test check the order between different callbacks as well as their number.
class RecordingOwner : public VolumesTableOwner {
 public:
  QStringList calls;
  QByteArray processing;
  // Tests may reset this pointer, and getCollection then returns null; that is how the case
  // without a Selected list is produced.
  std::shared_ptr<RecordingCollection> collection = std::make_shared<RecordingCollection>();
  std::shared_ptr<RadialController> radial;
  std::shared_ptr<DiagramCollection> getCollection() override { return collection; }
  std::shared_ptr<RadialController> radialController() override { return radial; }
  void makeNotScannedViewActive() override { calls << QStringLiteral("not scanned view"); }
  // Run by the two calls below when set.
  std::function<void()> onUpdate;
  // Lets a test look at the controller's state at the very moment the scan is started, rather than
  // after the whole click has been handled.
  std::function<void()> onStart;
  void simpleUpdateVolumesInfo(bool) override {
    calls << QStringLiteral("update");
    // The log entry is added before the hook runs, so calls caused by the hook appear after
    // "update" in the list.
    if (onUpdate) onUpdate();
  }
  void startAction() override {
    calls << QStringLiteral("start");
    if (onStart) onStart();
  }
  void stopAction() override { calls << QStringLiteral("stop"); }
  QByteArray getProcessingVol() const override { return processing; }
  void actionScanFolder() override { calls << QStringLiteral("choose"); }
  // The path is part of the entry, so a test can tell which row was shown and, by counting,
  // whether it was shown twice.
  void didSelectionChange(const std::shared_ptr<TopLevelItem>& entry) override {
    calls << QStringLiteral("show ") + entry->getPath();
  }
};

// The path doubles as the display name. The protocol decides the group a volume is listed under,
// so two volumes with different protocols get separate headers; a null protocol leaves the field
// unset.
std::shared_ptr<VolumeItem> volume(const char* path, const char* protocol) {
  auto item = std::make_shared<VolumeItem>(QByteArray(path), QString::fromLatin1(path), 1000, 250, 1);
  if (protocol) item->setDADeviceProtocol(QString::fromLatin1(protocol));
  return item;
}

// A scanned tree whose root folder has the path.
struct ScanTree {
  // Must stay declared before root: members are initialised in declaration order, and root is
  // allocated from this tree's arena.
  std::shared_ptr<ItemTree> tree = ItemTree::create();
  FolderSystemItem* root;
  explicit ScanTree(const QByteArray& path)
      : root(FolderSystemItem::initWithPathSizeNoParent(tree->mainArena(), path.toStdString(), nullptr, 0, 0, false,
                                                        false)) {
    tree->setRoot(root);
  }
  ItemRef ref() const { return ItemRef(tree, root); }
};

// Members are built before SetUp runs, so the controller already knows the table when it is woken,
// and the owner is attached last. With the default rows, a click or a selectRow call reaches the
// owner through the controller, and the tests read the result from the owner's log.
class Sidebar : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new in-memory store for each test keeps a remembered volume or site address from leaking
    // into the next one, and leaves the user's real settings untouched.
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    // With no slide the selection settles at once, so a test can check the selected row right
    // after a click. Tests about the moving highlight set a long duration themselves.
    table.setSlideDurationMs(0);
    table.resize(240, 600);
    // The table is sized and shown because the clicks are aimed at row positions inside its
    // viewport.
    table.show();
    controller->awakeFromNib();
    controller->setOwner(owner);
  }
  // A click in the middle of a row, as the user makes it.
  QPoint inRow(int row) const { return QPoint(40, table.rowViewportPosition(row) + table.rowHeight(row) / 2); }
  void click(int row) { QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, inRow(row)); }
  // A press and release, then the second press the desktop reports as a
  // double click.
  void doubleClick(int row) {
    // The first press already selects the row, so by the time the double click arrives the
    // selection may be settled or still sliding, depending on the slide duration.
    click(row);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, inRow(row));
  }
  // Calls the controller directly, bypassing the table's event handling, to read the returned
  // flag: true means the key was used up, false means it passes on.
  bool sendKey(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    return controller->processKeyDownWith(&event);
  }
  // Fills the rows as most tests expect them. Without favourites row 0 is a header, row 1 is "/",
  // row 2 is the next header and row 3 is "/usb"; the last row is the choose-folder row. A
  // favourite for the home folder takes row 0 instead and shifts the rest down.
  void build(const std::vector<std::shared_ptr<FolderItem>>& favourites) {
    controller->rows().resetVolumesArray();
    controller->rows().setVolumesArray({volume("/", "SATA"), volume("/usb", "USB")});
    controller->rows().addFFolders(favourites, {}, QByteArray("/home/me"));
    controller->reloadData(false);
  }

  VolumesTableView table;
  // Declared after the table because it is built with the table's address; it is also released
  // before the table is destroyed.
  std::shared_ptr<VolumesTableController> controller =
      std::make_shared<VolumesTableController>(&table, QByteArray("/home/me"));
  std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
};

TEST_F(Sidebar, TheRememberedRowIsSelectedAndEveryChangeOnAnEntryIsRemembered) {
  UserDefaults::standard()->setValue(QStringLiteral("cachedSelectedVolumeName"), QStringLiteral("/usb"));
  build({});
  // Nothing is selected yet, so getSelectedVolume has to supply the remembered path.
  EXPECT_TRUE(controller->selectVolumeByNameOrAny(controller->getSelectedVolume()));
  EXPECT_EQ(table.selectedRow(), 3);
  EXPECT_EQ(owner->calls, QStringList{QStringLiteral("show /usb")});
  table.selectRow(1, false);
  EXPECT_EQ(controller->cachedSelectedVolumeName(), QByteArray("/"));
}

// Filling the rows again (a volume came or went) finds the shown entry at
// its new row without showing it again, which would end a drill under way;
// another drive at the same path is shown anew.
TEST_F(Sidebar, FillingTheRowsAgainKeepsTheShownEntryWithoutShowingItAgain) {
  // The same two objects are passed to several fills. Whether an entry counts as the one already
  // shown depends on the object, not just on its path.
  const std::shared_ptr<VolumeItem> root = volume("/", "SATA");
  const std::shared_ptr<VolumeItem> usb = volume("/usb", "USB");
  // As the window fills the table when a volume comes or goes.
  const auto fill = [&](const std::vector<std::shared_ptr<VolumeItem>>& volumes) {
    // Read before the rows are reset, since the path is what finds the entry again at its new
    // position.
    const QByteArray selected = controller->getSelectedVolume();
    controller->rows().resetVolumesArray();
    controller->rows().setVolumesArray(volumes);
    controller->rows().addFFolders({}, {}, QByteArray("/home/me"));
    controller->reloadData(false);
    controller->selectVolumeByNameOrAny(selected);
  };
  fill({root, usb});
  ASSERT_TRUE(controller->selectVolumeByNameOrAny(QByteArray("/usb")));
  // QStringList::value returns an empty string for an index out of range, so an empty log fails
  // the assertion instead of crashing.
  ASSERT_EQ(owner->calls.value(owner->calls.size() - 1), QStringLiteral("show /usb"));
  const int row = table.selectedRow();

  owner->calls.clear();
  // The new stick shares the USB group and is listed ahead of "/usb", which pushes the shown entry
  // down by at least one row.
  fill({root, volume("/stick", "USB"), usb});
  EXPECT_EQ(controller->getSelectedVolume(), QByteArray("/usb"));
  EXPECT_GT(table.selectedRow(), row) << "the row moved down";
  EXPECT_TRUE(owner->calls.isEmpty()) << owner->calls.join(", ").toStdString();

  // A newly made volume with the same path: the selection is found by path as before, but the
  // different object makes the owner show it again.
  fill({root, volume("/usb", "USB")});
  EXPECT_EQ(controller->getSelectedVolume(), QByteArray("/usb"));
  EXPECT_EQ(owner->calls, QStringList{QStringLiteral("show /usb")}) << "another drive at that path";
}

TEST_F(Sidebar, HeadersAreLowerThanEveryOtherRow) {
  build({});
  for (int row = 0; row < table.rowCount(); ++row) {
    const int expected = controller->isGroupRow(row) ? 30 : 34;
    EXPECT_EQ(table.rowHeight(row), expected) << row;
  }
  EXPECT_TRUE(controller->isGroupRow(0));
  EXPECT_FALSE(controller->isGroupRow(table.rowCount() - 1));  // the choose-folder row
}

TEST_F(Sidebar, WithoutARememberedRowTheFallbackIsTheFirstEntryNeverAHeader) {
  struct Case {
    std::vector<std::shared_ptr<FolderItem>> favourites;
    QByteArray remembered;
    int expected;
  };
  // Without favourites row 0 is a header, so the first entry is row 1. With the home favourite row
  // 0 is itself an entry and is chosen. A remembered path that matches no row falls back just like
  // none at all.
  const Case cases[] = {
      {{}, QByteArray(), 1},
      {{std::make_shared<FolderItem>(QByteArray("/home/me"), QStringLiteral("me"), 0, 0, 0)}, QByteArray(), 0},
      {{}, QByteArray("/gone"), 1},
  };
  for (const Case& c : cases) {
    // Otherwise the row selected in the previous case could be taken as the current selection and
    // hide the fallback.
    table.clearSelection();
    controller->setCachedSelectedVolumeName(c.remembered);
    build(c.favourites);
    EXPECT_TRUE(controller->selectVolumeByNameOrAny(controller->getSelectedVolume()));
    EXPECT_EQ(table.selectedRow(), c.expected);
    EXPECT_TRUE(controller->getObjectForSelectedRow());
  }
}

TEST_F(Sidebar, RowButtonsSelectTheirRowAndDriveTheScan) {
  build({});
  auto usb = controller->rows().getItemByRow(3);
  // Starting from the row's button first selects the row, which shows it, then refreshes the
  // volume sizes, and then starts the scan. The log below pins that order.
  controller->startScanItem(usb);
  EXPECT_EQ(table.selectedRow(), 3);
  controller->stopScanItem(usb);
  controller->onChooseFolderPressed();
  EXPECT_EQ(owner->calls, (QStringList{"show /usb", "update", "start", "stop", "choose"}));
  // Headers and the choose-folder row refuse the selection.
  for (int row : {0, 2, controller->rows().count() - 1}) {
    // A refused selection leaves the earlier one in place, so row 3 stays selected throughout the
    // loop.
    table.selectRowIndexes({row});
    EXPECT_EQ(table.selectedRow(), 3) << row;
  }
  EXPECT_FALSE(controller->hasProccessingVolume());
  owner->processing = QByteArray("/usb");
  EXPECT_TRUE(controller->hasProccessingVolume());
}

TEST_F(Sidebar, AScanTreeGoesToTheVolumeElseTheFavouriteBeforeTheRecent) {
  TempDir dir;
  for (const char* name : {"mnt", "both", "recent"}) dir.makeDir(name);
  const auto path = [&](const char* name) { return QByteArray::fromStdString(dir.file(name)); };
  auto favourites = std::make_shared<FFoldersController>(FFoldersController::StandardFolders{});
  auto recents = std::make_shared<RecentsController>();
  // "mnt" is both a favourite and, below, a mounted volume, while "both" is a favourite and a
  // recent folder. These overlaps are what test the order of precedence.
  const auto favouriteMnt = favourites->addFolderToList(path("mnt"), false);
  const auto favouriteBoth = favourites->addFolderToList(path("both"), false);
  const auto recentBoth = recents->addFolderToList(path("both"), false);
  const auto recentOnly = recents->addFolderToList(path("recent"), false);
  ASSERT_TRUE(favouriteMnt && favouriteBoth && recentBoth && recentOnly);
  controller->setFFoldersController(favourites);
  controller->setRecentsController(recents);
  auto mounted = volume(dir.file("mnt").c_str(), "USB");
  controller->setVolumesArray({volume("/", "SATA"), mounted}, true);

  struct Case {
    QByteArray root;
    std::shared_ptr<TopLevelItem> expected;
    std::vector<std::shared_ptr<TopLevelItem>> untouched;
  };
  // Each case names the entry that should receive the tree and those that must not. For "both" the
  // favourite wins and the recent folder with the same path stays as it was; "gone" matches no
  // entry.
  const Case cases[] = {
      {path("mnt"), mounted, {favouriteMnt}},
      {path("both"), favouriteBoth, {recentBoth}},
      {path("recent"), recentOnly, {}},
      {path("gone"), nullptr, {favouriteMnt, favouriteBoth, recentBoth, recentOnly}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root.toStdString());
    // States are compared with a snapshot rather than a fixed value because earlier cases leave
    // their mark: when "gone" runs, favouriteBoth and recentOnly are already scanning.
    std::vector<int> statesBefore;
    for (const auto& other : c.untouched) statesBefore.push_back(other->scanningState());
    const ScanTree scan(c.root);
    controller->setScannedRootInfo(scan.ref(), TopLevelItem::scanning);
    if (c.expected) {
      EXPECT_EQ(c.expected->scannedRoot().get(), scan.root);
      EXPECT_EQ(c.expected->scanningState(), TopLevelItem::scanning);
    }
    for (size_t i = 0; i < c.untouched.size(); ++i) {
      EXPECT_NE(c.untouched[i]->scannedRoot().get(), scan.root);
      EXPECT_EQ(c.untouched[i]->scanningState(), statesBefore[i]);
    }
  }
  // The state passed here differs from the one "mnt" got in the first case, so any change to the
  // mounted volume would be noticed.
  controller->setScannedRootInfo(ItemRef(), TopLevelItem::scanFinished);
  EXPECT_EQ(mounted->scanningState(), TopLevelItem::scanning) << "a null root changes nothing";
}

TEST_F(Sidebar, ReplacingATreeDropsTheSelectionsOfTheOldOneAndTheSameTreeAsksNothing) {
  build({});
  const auto usb = controller->rows().getItemByRow(3);
  // Two trees for one path have different root objects, which is how a replacement is told from a
  // repeated report of the same tree.
  const ScanTree first("/usb");
  const ScanTree second("/usb");
  controller->setScannedRootInfo(first.ref(), TopLevelItem::scanning);
  // The tree is unchanged, so just the state moves on, from scanning to finished; nothing in the
  // Selected list is stale.
  controller->setScannedRootInfo(first.ref(), TopLevelItem::scanFinished);
  EXPECT_TRUE(owner->collection->dropped.empty()) << "no earlier tree, then the same tree";
  EXPECT_EQ(usb->scanningState(), TopLevelItem::scanFinished);

  controller->setScannedRootInfo(second.ref(), TopLevelItem::scanning);
  // The folder handed over is the old root, whose listed items would otherwise outlive their place
  // in the table.
  EXPECT_EQ(owner->collection->dropped, std::vector<FolderSystemItem*>{first.root});
  EXPECT_EQ(usb->scannedRoot().get(), second.root);

  owner->collection.reset();
  // This call names the entry directly instead of finding it by the root's path.
  controller->setScannedRoot(first.ref(), usb);
  EXPECT_EQ(usb->scannedRoot().get(), first.root) << "without a Selected list the tree is still replaced";
}

TEST_F(Sidebar, ADoubleClickScansTheRowUnlessItIsBeingScanned) {
  build({});
  doubleClick(3);
  EXPECT_EQ(table.selectedRow(), 3);
  // Two presses must give a single start: the first one selects and the second one scans.
  EXPECT_EQ(owner->calls.count(QStringLiteral("start")), 1) << owner->calls.join(", ").toStdString();

  owner->calls.clear();
  controller->rows().getItemByRow(1)->setScanningState(TopLevelItem::scanning);
  doubleClick(1);
  doubleClick(2);
  EXPECT_FALSE(owner->calls.contains(QStringLiteral("start"))) << "a scanning row and a header";
}

TEST_F(Sidebar, ADoubleClickWhileTheHighlightSlidesScansTheClickedRowAndKeepsItSelected) {
  // The highlight is still sliding to the clicked row when the second press
  // comes (nothing here waits for the slide).
  table.setSlideDurationMs(60000);
  build({});
  // Starts the highlight on row 1, so the first press on row 3 has a distance to slide.
  controller->selectVolumeByName("/");
  // As the main window controller does when the volume sizes changed: the
  // rows are rebuilt and the selected path selected again before the scan.
  owner->onUpdate = [this] {
    const QByteArray kept = controller->getSelectedVolume();
    controller->reloadData(false);
    controller->selectVolumeByNameOrAny(kept);
  };
  QByteArray scanned;
  // Captures the selection at the start of the scan. Had the rebuild restored the row the
  // highlight was leaving, this would be "/" instead of "/usb".
  owner->onStart = [&] { scanned = controller->getSelectedVolume(); };
  owner->calls.clear();
  doubleClick(3);
  EXPECT_EQ(scanned, QByteArray("/usb"));
  EXPECT_EQ(table.selectedRow(), 3);
  // The slide was set to last a minute, so a highlight at rest here means the slide was cut short,
  // not that it ran out.
  EXPECT_FALSE(table.isSelectionMoving());
  EXPECT_EQ(table.selectionFrame(), VolumesTableView::selectionFrameForRow(QRect(0, table.rowViewportPosition(3),
                                                                                 table.viewport()->width(), 34)));
  EXPECT_EQ(controller->cachedSelectedVolumeName(), QByteArray("/usb"));
  // The entry is selected by the click and again after the rebuild, yet the owner must be told
  // once.
  EXPECT_EQ(owner->calls.count(QStringLiteral("show /usb")), 1) << owner->calls.join(", ").toStdString();
}

TEST_F(Sidebar, SpacePreviewsTheEntryTabMovesToTheRightSideAndOtherKeysPassOn) {
  build({});
  table.selectRow(3, false);
  table.setFocus();
  auto radial = std::make_shared<RadialController>();
  std::vector<DiagramObject> previewed;
  radial->setQuickLookOpener([&](const std::vector<DiagramObject>& objects) { previewed = objects; });
  owner->radial = radial;
  owner->calls.clear();

  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  // Sent to the table and not to the controller, so this also covers the path by which the table
  // hands keys to its listener.
  QApplication::sendEvent(&table, &space);
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_EQ(previewed[0].entryPointer(), controller->rows().getItemByRow(3));
  // Tab reaches the listener before it could move the focus.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(&table, &tab);
  EXPECT_EQ(owner->calls, QStringList{QStringLiteral("not scanned view")});
  // Had the table handled Tab itself, focus could have moved to another widget; it stays because
  // the listener used the key up.
  EXPECT_EQ(table.window()->focusWidget(), &table);

  EXPECT_TRUE(sendKey(Qt::Key_Space));
  EXPECT_TRUE(sendKey(Qt::Key_Tab));
  // Arrow and Return keys must be refused here so that the table can still handle them; Backtab is
  // not treated as Tab.
  for (Qt::Key other : {Qt::Key_Down, Qt::Key_Return, Qt::Key_A, Qt::Key_Backtab}) EXPECT_FALSE(sendKey(other)) << other;
}

TEST_F(Sidebar, MainMenuCommandsActOnTheSelectedEntryOnlyWhileTheTableHasFocus) {
  build({});
  table.selectRow(3, false);
  auto radial = std::make_shared<RadialController>();
  int previews = 0;
  radial->setQuickLookOpener([&](const std::vector<DiagramObject>& objects) {
    ++previews;
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].entry()->getPath(), QStringLiteral("/usb"));
  });
  owner->radial = radial;
  // Takes plain numbers so that a value past the three supported actions can be tried as well.
  const auto can = [&](unsigned action) { return controller->canPerformMainMenuAction(MainMenuAction(action), nullptr); };

  table.clearFocus();
  EXPECT_FALSE(can(0) || can(1) || can(2)) << "the table has no focus";
  // Performing the command checks the focus too, so calling it without asking first still does
  // nothing.
  controller->performMainMenuAction(MainMenuAction::quickLook);
  EXPECT_EQ(previews, 0);

  table.setFocus();
  EXPECT_TRUE(can(0) && can(1) && can(2));
  EXPECT_FALSE(can(3));
  controller->performMainMenuAction(MainMenuAction::quickLook);
  EXPECT_EQ(previews, 1);
  // Focus stays on the table, so the missing selection alone must stop the next preview.
  table.clearSelection();
  ASSERT_EQ(table.selectedRow(), -1);
  controller->performMainMenuAction(MainMenuAction::quickLook);
  EXPECT_EQ(previews, 1) << "no entry selected";

  // Placed after the preview checks so that they still run on a machine without a session bus.
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  // The selection was cleared above and has to be made again, or the file manager commands would
  // have no entry to act on.
  table.selectRow(3, false);
  controller->performMainMenuAction(MainMenuAction::showInFinder);
  controller->performMainMenuAction(MainMenuAction::getInfo);
  ASSERT_TRUE(fileManager.waitForCalls(2));
  // The expected list is alphabetical, not in the order the commands were given: showing the item
  // was requested first.
  EXPECT_EQ(fileManager.methodsAndFirstPaths(), QStringList({"ShowItemProperties /usb", "ShowItems /usb"}));
}

TEST_F(Sidebar, APressOnTheSelectedRowShowsItAgainButNotWhileTheSelectionChanges) {
  build({});
  table.selectRow(3, false);
  owner->calls.clear();
  // The selection does not change here, so the press itself must cause the entry to be shown
  // again.
  click(3);
  EXPECT_EQ(owner->calls, QStringList{QStringLiteral("show /usb")});
  click(1);
  EXPECT_EQ(owner->calls, (QStringList{"show /usb", "show /"})) << "shown once, by the selection change";

  owner->calls.clear();
  table.setSlideDurationMs(60000);
  // Row 1 is selected at this point, so the highlight starts a long slide to row 3. The owner is
  // not told while it moves, and the second press on the same row must not show it early.
  click(3);
  ASSERT_TRUE(table.isSelectionMoving());
  click(3);
  EXPECT_TRUE(owner->calls.isEmpty()) << owner->calls.join(", ").toStdString();
}

TEST_F(Sidebar, TheLogoOpensTheMainPageOnlyWhenOneIsConfigured) {
  FakeXdgOpen opened;
  auto* logo = new HoverCustomButton;
  controller->setLogoBtn(logo);
  // No address is configured yet, so this click must open nothing. The later check for exactly one
  // run covers it, since a run from this click would make two.
  logo->click();
  UserDefaults::standard()->setValue(QString::fromLatin1(SiteAddresses::kSiteRootKey),
                                     QStringLiteral("https://example.org"));
  logo->click();
  ASSERT_TRUE(opened.waitForEndedRuns(1));
  ASSERT_EQ(opened.runs().size(), 1) << "nothing for the first click";
  EXPECT_EQ(opened.runs().front(), QStringList{QStringLiteral("https://example.org?utm_source=VSL_4&utm_medium=from_app")});
  // The button is deleted by hand because it has no parent; the controller's pointer must then
  // turn null instead of dangling.
  delete logo;
  EXPECT_EQ(controller->logoBtn(), nullptr) << "held weakly";
}

TEST_F(Sidebar, MountingAndUnmountingReloadTheTableAndTheHomeFolderIsFoundByPath) {
  build({});
  const int rows = table.rowCount();
  // Mounting passes the volume and an empty path; unmounting passes the path and no volume. The
  // new protocol matches no existing group, so a header and an entry are added, two rows in all.
  controller->volumesCountChanged(true, QByteArray(), volume("/img", "Virtual Interface"));
  EXPECT_EQ(table.rowCount(), rows + 2) << "a new group with the image";
  // An unknown path must remove nothing, so the count stays at the raised value.
  controller->volumesCountChanged(false, QByteArray("/nowhere"), nullptr);
  EXPECT_EQ(table.rowCount(), rows + 2);
  // The image was alone in its group, so its header goes with it and the count returns to where it
  // began.
  controller->volumesCountChanged(false, QByteArray("/img"), nullptr);
  EXPECT_EQ(table.rowCount(), rows);

  // Neither "/" nor "/usb" is the home folder, so there is nothing to select and the result is
  // null.
  EXPECT_EQ(controller->selectHomeFolder(), nullptr);
  build({std::make_shared<FolderItem>(QByteArray("/home/me"), QStringLiteral("me"), 0, 0, 0)});
  const auto home = controller->selectHomeFolder();
  ASSERT_TRUE(home);
  EXPECT_EQ(home->getPath(), QStringLiteral("/home/me"));
  EXPECT_EQ(table.selectedRow(), 0);
}

}  // namespace

/*
 * Checks the diagram's context menu, first alone with recording partners and then wired to a real
 * RadialController. On opening, menuNeedsUpdate takes the scanning state, the root, the pointed
 * item and its sector from the listener and sets the items' titles and states from them. A chosen
 * action then works on what was captured and calls the collection, the diagram or the favourites,
 * which write the call down as text for the test to compare. A test therefore sets up the listener
 * first, opens the menu second and chooses last.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <functional>
#include <set>
#include <string>

#include "DiagramFixtures.h"
#include "diagram/CollectionActionsProtocol.h"
#include "diagram/DiagramContextMenuController.h"
#include "diagram/FavoriteControllerProtocol.h"
#include "diagram/SectorItem.h"
#include "scan/FolderItem.h"

namespace {

using Action = DiagramContextMenuController::Action;

// The position in this list is the position of the letter in MenuFixture::states(): quick remove,
// move and copy are letters 6 to 8, counted from 0. Inserting or moving an action shifts the
// expected strings of the tests below. Separators are not part of it.
const std::vector<Action> kMenuOrder = {
    Action::freeUpPurgeableSpace,
    Action::selectDeselect,
    Action::showInFinder,
    Action::getInformation,
    Action::quickLook,
    Action::addToFavorite,
    Action::quickRemove,
    Action::moveToFolder,
    Action::copyToFolder,
    Action::goToFolder,
    Action::goToParentFolder,
    Action::goToRootFolder,
};

// A null item is written as "null", so a call made without an item shows up in the record instead
// of crashing the test.
std::string pathOf(const FileSystemItem* item) { return item ? item->getFullPath().toStdString() : "null"; }

// An object with neither item nor entry is told apart as a space marker or as nothing at all, so a
// failed comparison shows which kind reached the partner.
std::string nameOf(const DiagramObject& object) {
  if (object.item()) return pathOf(object.item());
  if (object.entry()) return "entry";
  return object.isMarker() ? "marker" : "nothing";
}

// The partners of the menu, each writing down what it was asked to do.
struct RecordingCollection : CollectionActionsProtocol {
  std::vector<std::string> calls;
  // One line per call with the paths after the verb, such as "add /scan/a/b"; a call with two
  // items would give two paths and fail a comparison with one.
  void note(const char* what, const std::vector<FileSystemItem*>& items) {
    std::string line = what;
    for (const FileSystemItem* item : items) line += " " + pathOf(item);
    calls.push_back(line);
  }
  bool addToCollection(const std::vector<FileSystemItem*>& items) override {
    note("add", items);
    return true;
  }
  void removeFromCollection(const std::vector<FileSystemItem*>& items) override { note("take out", items); }
  void perfromRemoveWithItems(const std::vector<FileSystemItem*>& items) override { note("remove", items); }
  void performMoveToFolderWithItems(const std::vector<FileSystemItem*>& items) override { note("move", items); }
  void performCopyToFolderWithItems(const std::vector<FileSystemItem*>& items) override { note("copy", items); }
};

struct RecordingDiagram : DiagramControllerProtocol {
  std::vector<std::string> calls;
  void showInFinder(const std::vector<DiagramObject>& objects) override {
    // at(0) throws on an empty list, and the size is recorded so that "of 1" also proves no
    // further objects were passed.
    calls.push_back("finder " + nameOf(objects.at(0)) + " of " + std::to_string(objects.size()));
  }
  void showInformationFor(const std::vector<DiagramObject>& objects) override {
    calls.push_back("info " + nameOf(objects.at(0)) + " of " + std::to_string(objects.size()));
  }
  void showQuickLookFor(const DiagramObject& object) override { calls.push_back("preview " + nameOf(object)); }
  void moveUpTo(FolderSystemItem* folder) override { calls.push_back("up to " + pathOf(folder)); }
  void goTo(const SectorItem& sector) override {
    // to_string writes six decimals, so 0.25 becomes "0.250000" and the first four characters give
    // back "0.25". Ring and angle show that the captured sector itself arrived, not just its item.
    calls.push_back("go to " + nameOf(sector.m_pItem()) + " ring " + std::to_string(sector.m_nSubLevel()) + " at " +
                    std::to_string(sector.m_dSkAngle()).substr(0, 4));
  }
};

struct RecordingFavorites : FavoriteControllerProtocol {
  std::set<std::string> paths;
  std::vector<std::string> calls;
  bool isFolderItemFavorite(const FolderSystemItem& folder) const override {
    return paths.count(pathOf(&folder)) > 0;
  }
  void addFolderToFavorites(const FolderSystemItem& folder) override { calls.push_back("add " + pathOf(&folder)); }
  void removeFolderFromFavorites(const FolderSystemItem& folder) override {
    calls.push_back("remove " + pathOf(&folder));
  }
};

// Stands in for the diagram controller as the side the menu asks for its input. The tests change
// the fields directly, and closes counts how often the menu reported that it was closed.
struct FakeMenuListener : DigramContextMenuControllerListener {
  // 0 is no scan, 1 a scan of another path and 2 a scan of the selected entry, as the cases below
  // use them.
  int state = 0;
  std::shared_ptr<VolumeFolderProtocol> root;
  DiagramObject pointed;
  std::shared_ptr<SectorItem> sector = std::make_shared<SectorItem>();
  int closes = 0;
  int contextMenuContollerGetScanningState() const override { return state; }
  const std::shared_ptr<VolumeFolderProtocol>& contextMenuContollerGetRootDiagramItem() const override { return root; }
  DiagramObject contextMenuContollerGetCurrentPointedItem() const override { return pointed; }
  const std::shared_ptr<SectorItem>& contextMenuContollerGetCurrentPointedSector() const override { return sector; }
  void contextMenuControllerDidClose() override { ++closes; }
};

// The nested tree with the package p, the hidden folder .h with .h/in and
// the Trash folder t with t/in besides. The menu sees /scan as the root
// unless a case shows another.
struct MenuFixture : NestedTree {
  MenuFixture() {
    // Puts an in-memory store in place of the standard settings and then drops the values
    // RateDialog has cached, so neither stored settings nor an earlier test can influence the
    // menu.
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    RateDialog::resetCachedValuesForTesting();
    p = package(top, "p");
    file(p, "inside", 100);
    hidden = folder(top, ".h", true);
    inHidden = folder(hidden, "in");
    file(inHidden, "x", 10);
    trash = folder(top, "t");
    trash->setTrashFlag(true);
    inTrash = folder(trash, "in");
    file(inTrash, "y", 10);
    // Finished after the last item has been added and before the tree is shown as the root.
    finish(top);
    showRoot(top);
    menu.setListener(listener);
    menu.setCollection(collection);
    menu.setDiagramController(diagram);
    menu.setFavoritesController(favorites);
  }
  // Changes just the listener's root; call it before open, which is when the menu takes its input.
  void showRoot(FolderSystemItem* folder) { listener->root = ScannedFolderRoot::make(folder); }
  // Opens the menu with `object` pointed, its sector on ring 2 at 0.25.
  void open(const DiagramObject& object) {
    listener->pointed = object;
    // A new sector for each opening, so one the menu may still hold from an earlier opening keeps
    // its own item, ring and angle.
    listener->sector = std::make_shared<SectorItem>();
    listener->sector->setM_pItem(object);
    listener->sector->setM_nSubLevel(2);
    listener->sector->setM_dSkAngle(0.25);
    // Calls the update directly, which prepares the items without putting a menu on screen.
    menu.menuNeedsUpdate();
  }
  void open(FileSystemItem* item) { open(DiagramObject::forItem(item)); }
  // Runs the action itself: Qt would drop the trigger of a disabled item,
  // and the actions must hold their own guards.
  void choose(Action action) { menu.perform(action); }
  // One letter per item in menu order: E enabled, d disabled, h hidden.
  std::string states() const {
    std::string letters;
    for (Action action : kMenuOrder) {
      const QAction* item = menu.itemFor(action);
      // Visibility is looked at first, so a hidden item reads h whether or not it is enabled.
      letters += !item->isVisible() ? 'h' : item->isEnabled() ? 'E'
                                                              : 'd';
    }
    return letters;
  }
  QString title(Action action) const { return menu.itemFor(action)->text(); }

  FolderSystemItem* p;
  FolderSystemItem* hidden;
  FolderSystemItem* inHidden;
  FolderSystemItem* trash;
  FolderSystemItem* inTrash;
  std::shared_ptr<FakeMenuListener> listener = std::make_shared<FakeMenuListener>();
  std::shared_ptr<RecordingCollection> collection = std::make_shared<RecordingCollection>();
  std::shared_ptr<RecordingDiagram> diagram = std::make_shared<RecordingDiagram>();
  std::shared_ptr<RecordingFavorites> favorites = std::make_shared<RecordingFavorites>();
  // Declared after the partners, so it is destroyed before them and they are still there while the
  // menu is taken down.
  DiagramContextMenuController menu{nullptr};
};

// A volume at /mnt/vol with its purgeable-space entry and a folder.
struct PurgeableFixture : MenuFixture {
  PurgeableFixture() {
    // A second tree beside the inherited /scan one. The base constructor has already shown /scan
    // as the root, and showRoot at the end replaces it with the volume.
    TreeFixture& volumeTree = volumes;
    volume = volumeTree.volume(1000000, 200000, "/mnt/vol");
    data = volumeTree.folder(volume, "data");
    volumeTree.file(data, "f", 5000);
    entry = volumeTree.special(volume, SpecialSystemItemType::purgeable, 3000);
    TreeFixture::finish(volume);
    showRoot(volume);
  }
  TreeFixture volumes;
  VolumeSystemItem* volume;
  FolderSystemItem* data;
  SpecialSystemItem* entry;
};

}  // namespace

TEST(DiagramContextMenu, HoldsTheItemsInOrderWithTheirTitlesAndSeparators) {
  MenuFixture f;
  f.open(f.a);
  QStringList titles;
  for (const QAction* item : f.menu.menu()->actions()) titles << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(titles.join("|"),
            "Free Up Purgeable Space|Select|-|Show in File Manager|Properties|Preview|-|Add Folder to Favorites|-|"
            "Quick Remove|Move to Folder...|Copy to Folder...|-|Go to Folder|Go to Parent Folder|Go to Root Folder");
  f.open(f.d);
  // Twelve items and four separators make 16; a second opening that appended would give 32.
  EXPECT_EQ(f.menu.menu()->actions().size(), 16) << "rebuilt, not appended to";
}

TEST(DiagramContextMenu, ItemsFollowThePointedItemAndTheScanningState) {
  // Letters in menu order: purgeable, select, finder, information, preview,
  // favourite, quick remove, move, copy, go to folder, parent, root.
  struct Case {
    const char* name;
    int state;
    // Opens the menu itself, because several cases must change the root before the menu reads it.
    std::function<void(MenuFixture&)> open;
    const char* states;
  };
  const auto drilledIntoA = [](MenuFixture& f) { f.showRoot(f.a); };
  // In states 0 and 1 with a root, one of Go to Folder and Go to Parent Folder is hidden: the
  // parent item for something inside the root, the folder item for the root itself. The file's
  // "hEEEEdEEEdhd" thus reads: freeing hidden, favourite and go to folder disabled, parent hidden,
  // and root disabled because /scan is already the top.
  const std::vector<Case> cases = {
      {"a file", 0, [](MenuFixture& f) { f.open(f.d); }, "hEEEEdEEEdhd"},
      {"a folder", 0, [](MenuFixture& f) { f.open(f.a); }, "hEEEEEEEEEhd"},
      {"a package", 0, [](MenuFixture& f) { f.open(f.p); }, "hEEEEdEEEdhd"},
      {"the top root itself", 0, [](MenuFixture& f) { f.open(f.top); }, "hdEEEddddhdd"},
      {"nothing (a space marker)", 0, [](MenuFixture& f) { f.open(DiagramObject()); }, "hdEEEddddhdd"},
      {"nothing while drilled into a", 0,
       [&](MenuFixture& f) {
         // Nothing pointed stands for the shown root, so this case expects the same letters as the
         // next one, which points at a explicitly.
         drilledIntoA(f);
         f.open(DiagramObject());
       },
       "hEEEEEEEEhEE"},
      {"the drilled-in root itself", 0,
       [&](MenuFixture& f) {
         drilledIntoA(f);
         f.open(f.a);
       },
       "hEEEEEEEEhEE"},
      {"a folder while drilled in", 0,
       [&](MenuFixture& f) {
         drilledIntoA(f);
         f.open(f.b);
       },
       "hEEEEEEEEEhE"},
      {"a folder while another path is scanned", 1, [](MenuFixture& f) { f.open(f.a); }, "hEEEEEdddEhd"},
      {"the drilled-in root while another path is scanned", 1,
       [&](MenuFixture& f) {
         // Compared with the same view in state 0, only letters 6 to 8 change from E to d: a scan
         // elsewhere blocks remove, move and copy but not selecting or navigating.
         drilledIntoA(f);
         f.open(DiagramObject());
       },
       "hEEEEEdddhEE"},
      {"a folder while the selected entry is scanned", 2, [](MenuFixture& f) { f.open(f.a); }, "ddEEEddddddd"},
      {"a file while the selected entry is scanned", 2, [](MenuFixture& f) { f.open(f.d); }, "ddEEEddddddd"},
      {"no root", 0,
       [](MenuFixture& f) {
         // The file is still pointed, yet without a root all twelve items are disabled, and none
         // is hidden.
         f.listener->root = nullptr;
         f.open(f.d);
       },
       "dddddddddddd"},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    // Set before the case opens the menu, because the letters depend on the state at that moment.
    f.listener->state = c.state;
    c.open(f);
    EXPECT_EQ(f.states(), c.states) << c.name;
  }
}

TEST(DiagramContextMenu, ThePurgeableEntryOffersFreeingOnlyWhenNothingIsScanned) {
  struct Case {
    int state;
    const char* states;
  };
  // With no scan, freeing is enabled and Select is hidden. State 1 just turns freeing to d. State
  // 2 gives the same letters as for a file or folder: the three finder items enabled and the rest
  // visible but disabled, Select among them.
  for (const Case& c : {Case{0, "EhEEEdddddhd"}, Case{1, "dhEEEdddddhd"}, Case{2, "ddEEEddddddd"}}) {
    PurgeableFixture f;
    f.listener->state = c.state;
    f.open(f.entry);
    EXPECT_EQ(f.states(), c.states) << "state " << c.state;
  }
  PurgeableFixture f;
  f.open(f.data);
  EXPECT_EQ(f.states().substr(0, 2), "hE") << "hidden on any other item";
  f.open(f.entry);
  f.choose(Action::freeUpPurgeableSpace);  // without a cleaner: nothing, and no crash
  // The action must not fall through to the collection, for instance by removing the entry there.
  EXPECT_TRUE(f.collection->calls.empty());
}

TEST(DiagramContextMenu, WithNothingPointedTheFinderItemsAndSelectActOnTheRoot) {
  MenuFixture f;
  // Drilled into a because the top root cannot be selected: its Select letter is d, and no "add"
  // would be recorded.
  f.showRoot(f.a);
  f.open(DiagramObject());
  for (Action action : {Action::showInFinder, Action::getInformation, Action::quickLook}) f.choose(action);
  f.choose(Action::selectDeselect);
  f.choose(Action::goToFolder);
  EXPECT_EQ(f.diagram->calls,
            (std::vector<std::string>{"finder /scan/a of 1", "info /scan/a of 1", "preview /scan/a"}))
      << "Go to Folder goes nowhere without a folder sector";
  EXPECT_EQ(f.collection->calls, (std::vector<std::string>{"add /scan/a"}));
}

// A null call in a case means that the partner must not be called at all, so each case checks both
// the right receiver and the silence of the other one.
TEST(DiagramContextMenu, EachActionGoesToItsPartnerWithThePointedItem) {
  struct Case {
    Action action;
    const char* collectionCall;
    const char* diagramCall;
  };
  const std::vector<Case> cases = {
      {Action::selectDeselect, "add /scan/a/b", nullptr},
      {Action::quickRemove, "remove /scan/a/b", nullptr},
      {Action::moveToFolder, "move /scan/a/b", nullptr},
      {Action::copyToFolder, "copy /scan/a/b", nullptr},
      {Action::showInFinder, nullptr, "finder /scan/a/b of 1"},
      {Action::getInformation, nullptr, "info /scan/a/b of 1"},
      {Action::quickLook, nullptr, "preview /scan/a/b"},
      {Action::goToFolder, nullptr, "go to /scan/a/b ring 2 at 0.25"},
      {Action::goToParentFolder, nullptr, "up to /scan"},
      {Action::goToRootFolder, nullptr, "up to /scan"},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    // The shown root is a and the pointed item is b. Go to Parent Folder leads to the parent of
    // the shown root, /scan, and not to b's parent /scan/a; since a lies directly under the top,
    // Go to Root Folder gives the same path here.
    f.showRoot(f.a);
    f.open(f.b);
    // perform also runs Go to Parent Folder, which is hidden while a folder inside the root is
    // pointed.
    f.choose(c.action);
    const auto expected = [](const char* call) {
      return call ? std::vector<std::string>{call} : std::vector<std::string>{};
    };
    EXPECT_EQ(f.collection->calls, expected(c.collectionCall)) << static_cast<int>(c.action);
    EXPECT_EQ(f.diagram->calls, expected(c.diagramCall)) << static_cast<int>(c.action);
  }
}

TEST(DiagramContextMenu, SelectReadsDeselectForCollectedItemsAndTakesThemOut) {
  MenuFixture f;
  f.a->setCollected(true);

  f.open(f.a);
  EXPECT_EQ(f.title(Action::selectDeselect), "Deselect");
  EXPECT_TRUE(f.menu.itemFor(Action::selectDeselect)->isEnabled());
  // The recording collection writes the call down but leaves the collected flag set, so a still
  // counts as collected when b is opened next.
  f.choose(Action::selectDeselect);

  f.open(f.b);
  EXPECT_EQ(f.title(Action::selectDeselect), "Deselect") << "inside a collected folder";
  EXPECT_FALSE(f.menu.itemFor(Action::selectDeselect)->isEnabled()) << "not selectable there";
  // Both actions are disabled for b and are run anyway. They must leave no trace, which the final
  // comparison proves: it lists just the calls for a and d.
  f.choose(Action::selectDeselect);
  f.choose(Action::quickRemove);
  EXPECT_EQ(f.states().substr(6, 3), "ddd") << "nor removable, movable or copyable";

  f.open(f.d);
  EXPECT_EQ(f.title(Action::selectDeselect), "Select");
  f.choose(Action::selectDeselect);
  EXPECT_EQ(f.collection->calls, (std::vector<std::string>{"take out /scan/a", "add /scan/d"}));
}

TEST(DiagramContextMenu, TheFavouriteItemTogglesAFolderInTheFavourites) {
  MenuFixture f;
  // The recorder looks for the exact path and never changes this set, so b is still offered for
  // adding although it lies inside the favourite a.
  f.favorites->paths = {"/scan/a"};
  f.open(f.a);
  EXPECT_EQ(f.title(Action::addToFavorite), "Remove Folder from Favorites");
  f.choose(Action::addToFavorite);
  f.open(f.b);
  EXPECT_EQ(f.title(Action::addToFavorite), "Add Folder to Favorites");
  f.choose(Action::addToFavorite);
  EXPECT_EQ(f.favorites->calls, (std::vector<std::string>{"remove /scan/a", "add /scan/a/b"}));
}

TEST(DiagramContextMenu, SomeFoldersCannotBeFavourites) {
  struct Case {
    const char* name;
    std::function<void(MenuFixture&)> open;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"a folder", [](MenuFixture& f) { f.open(f.b); }, true},
      {"the drilled-in root", [](MenuFixture& f) { f.showRoot(f.a); f.open(DiagramObject()); }, true},
      {"the top root", [](MenuFixture& f) { f.open(DiagramObject()); }, false},
      {"a package", [](MenuFixture& f) { f.open(f.p); }, false},
      {"a hidden folder", [](MenuFixture& f) { f.open(f.hidden); }, false},
      {"a folder in a hidden folder", [](MenuFixture& f) { f.open(f.inHidden); }, false},
      {"a Trash folder", [](MenuFixture& f) { f.open(f.trash); }, false},
      {"a folder in the Trash", [](MenuFixture& f) { f.open(f.inTrash); }, false},
      {"a file", [](MenuFixture& f) { f.open(f.d); }, false},
      {"a folder without a favourites owner",
       [](MenuFixture& f) {
         // Folder b is allowed in the first case, so the missing favourites owner alone decides
         // here.
         f.menu.setFavoritesController({});
         f.open(f.b);
       },
       false},
  };
  for (const Case& c : cases) {
    MenuFixture f;
    c.open(f);
    EXPECT_EQ(f.menu.itemFor(Action::addToFavorite)->isEnabled(), c.allowed) << c.name;
  }
  PurgeableFixture f;
  // With nothing pointed the shown root is the target, which is the volume /mnt/vol in this
  // fixture.
  f.open(DiagramObject());
  EXPECT_FALSE(f.menu.itemFor(Action::addToFavorite)->isEnabled()) << "a volume";
}

TEST(DiagramContextMenu, ActionsDoNothingOnceTheCapturedTreeIsGone) {
  MenuFixture f;
  // Held by a unique_ptr so that this tree can be destroyed in the middle of the test while the
  // fixture's own tree stays.
  auto other = std::make_unique<TreeFixture>();
  FolderSystemItem* otherTop = other->root("/other");
  FolderSystemItem* folder = other->folder(otherTop, "sub");
  other->file(folder, "z", 10);
  TreeFixture::finish(otherTop);
  f.listener->root = ScannedFolderRoot::make(folder);
  f.open(folder);
  // Everything that held the other tree lets it go.
  f.listener->root = nullptr;
  // The listener's root, pointed item and sector all refer to the other tree, so each must be let
  // go before the check of its lifetime means anything.
  f.listener->pointed = {};
  f.listener->sector = nullptr;
  // Taken before the fixture is destroyed; a weak pointer observes the tree without adding an
  // owner. After the reset, folder and otherTop point to freed items and must not be used.
  std::weak_ptr<ItemTree> tree = other->tree;
  other.reset();
  // Stops the test here if the tree is still alive, because the actions below would then prove
  // nothing about a lost capture.
  ASSERT_TRUE(tree.expired()) << "the open menu kept the tree alive";
  for (Action action : kMenuOrder) f.choose(action);
  EXPECT_TRUE(f.collection->calls.empty());
  EXPECT_TRUE(f.diagram->calls.empty());
  EXPECT_TRUE(f.favorites->calls.empty());
}

TEST(DiagramContextMenu, MissingPartnersMakeActionsDoNothing) {
  MenuFixture f;
  f.showRoot(f.a);
  f.open(f.b);
  // The menu does not keep the favourites owner alive: once the fixture drops it, the reopened
  // menu disables the favourite item for b, which was allowed before.
  f.collection.reset();
  f.diagram.reset();
  f.favorites.reset();
  for (Action action : kMenuOrder) f.choose(action);  // nothing to call, and no crash
  f.open(f.b);
  EXPECT_FALSE(f.menu.itemFor(Action::addToFavorite)->isEnabled());

  // Without a listener: state 1, no capture, no root, so nothing is enabled.
  DiagramContextMenuController alone(nullptr);
  EXPECT_EQ(alone.scanningState(), 1);
  // Updating has to work without a listener as well: state 1 is the fallback, and with no root the
  // items come out disabled.
  alone.menuNeedsUpdate();
  for (Action action : kMenuOrder) {
    EXPECT_FALSE(alone.itemFor(action)->isEnabled()) << static_cast<int>(action);
    alone.perform(action);
  }
  // Closing without a listener has nobody to tell and must simply return.
  alone.menuDidClose();
}

TEST(DiagramContextMenu, ClosingTheMenuTellsTheListener) {
  MenuFixture f;
  // Goes through Qt's own popup instead of calling menuNeedsUpdate. The listener points at nothing
  // and shows the top root, so the letters are those of the space marker case.
  f.menu.menu()->popup(QPoint(10, 10));
  EXPECT_TRUE(f.menu.menu()->isVisible());
  EXPECT_EQ(f.states(), "hdEEEddddhdd") << "rebuilt as it opened";
  f.menu.menu()->hide();
  EXPECT_EQ(f.listener->closes, 1);
}

// ---------------------------------------------------------------- With the diagram controller

namespace {

// One object with both interfaces: the tree controller holds it as its collection, and the menu's
// partner can be found on that same object.
struct ActionsCollection : FakeCollection, RecordingCollection {};

struct FavouritesTreeController : FakeTreeController {
  std::shared_ptr<RecordingFavorites> favourites = std::make_shared<RecordingFavorites>();
  std::shared_ptr<FavoriteControllerProtocol> favoritesController() override { return favourites; }
};

// The nested tree's diagram with a view and the menu wired at wake.
struct WiredMenuFixture : NestedTreeFixture {
  WiredMenuFixture() {
    attach(view);
    // Comes after attach, so that the recorder is the collection the menu ends up with.
    controller->menuController()->setCollection(actions);
  }
  // Valid for a, b and d while /scan is the root: a is at ring 1, 0.3, b behind it at ring 2, 0.3,
  // and d at ring 1, 0.8. Other items would be given a's place.
  QPointF at(FileSystemItem* item) const { return inRing(item == b ? 2 : 1, item == d ? 0.8 : 0.3); }
  void pointAt(FileSystemItem* item) {
    // The position is stored before the move is reported, so the pointer and the pointed sector
    // agree; setting pointer alone moves the mouse without telling the controller.
    pointer = at(item);
    controller->operateMouseMoveFromRadialView(*pointer);
  }
  DiagramContextMenuController& menu() { return *controller->menuController(); }
  // Triggers the QAction, unlike MenuFixture::choose, so the link from the item to its action is
  // tested too. Qt ignores the trigger of a disabled item.
  void choose(Action action) { menu().itemFor(action)->trigger(); }
  RadialView view;
  std::shared_ptr<RecordingCollection> actions = std::make_shared<RecordingCollection>();
};

}  // namespace

TEST(DiagramContextMenuWiring, TheControllerWiresTheMenuAtWake) {
  UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
  auto tree = std::make_shared<FavouritesTreeController>();
  auto list = std::make_shared<ActionsCollection>();
  tree->collection = list;
  auto controller = std::make_shared<RadialController>([] { return 0.0; });
  // The tree controller already has its collection at this point, and waking comes last, because
  // that is when the menu takes its partners.
  controller->setTreeController(tree);
  controller->awakeFromNib();
  const auto& menu = controller->menuController();
  ASSERT_TRUE(menu);
  // The controller is both listener and diagram. The casts pick the matching base part of the
  // object, since with several bases the address of a part can differ from that of the whole.
  EXPECT_EQ(menu->listener().get(), static_cast<DigramContextMenuControllerListener*>(controller.get()));
  EXPECT_EQ(menu->diagramController().get(), static_cast<DiagramControllerProtocol*>(controller.get()));
  EXPECT_EQ(menu->collection().get(), static_cast<CollectionActionsProtocol*>(list.get()));
  EXPECT_EQ(menu->favoritesController(), tree->favourites);
}

TEST(DiagramContextMenuWiring, ARightClickPointsThereAndTheChoiceActsOnThatItemWhereverThePointerWentSince) {
  WiredMenuFixture f;
  // Starts on a, so the removal of d below proves that the right click itself moved the pointed
  // item.
  f.pointAt(f.a);
  QContextMenuEvent event(QContextMenuEvent::Mouse, f.at(f.d).toPoint(), f.view.mapToGlobal(f.at(f.d).toPoint()));
  // sendEvent delivers at once, so the menu is already open when the next line looks at it.
  QCoreApplication::sendEvent(&f.view, &event);
  ASSERT_TRUE(f.menu().menu()->isVisible());
  // Moves back to a while the menu is open; the choice must still act on d, which was captured at
  // the click.
  f.pointAt(f.a);
  f.choose(Action::quickRemove);
  EXPECT_EQ(f.actions->calls, (std::vector<std::string>{"remove /scan/d"}));

  // Only the position changes, with no mouse move reported, so it has to be the closing of the
  // menu that points the controller at b.
  f.pointer = f.at(f.b);
  f.menu().menu()->hide();
  EXPECT_EQ(pathOf(f.controller->contextMenuContollerGetCurrentPointedSector()->m_pItem().item()), "/scan/a/b")
      << "closing re-points at the pointer";
}

TEST(DiagramContextMenuWiring, GoToFolderDrillsIntoTheCapturedSector) {
  WiredMenuFixture f;
  f.pointAt(f.a);
  f.menu().menuNeedsUpdate();
  // Leaves a after the capture; drilling into the sector under the mouse would try d, which is a
  // file.
  f.pointAt(f.d);
  const QImage before = f.paint();
  f.choose(Action::goToFolder);
  EXPECT_TRUE(f.controller->isDrillAnimating());
  // Draws the first moment of the animation, which should match the image taken before the choice
  // except for a small number of pixels.
  f.frame(0.0f);
  EXPECT_LT(differingPixels(before, f.paint()), kDrillFrameSlack) << "a's children start where they were drawn";
  f.finishAnimation();
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan/a");
}

TEST(DiagramContextMenuWiring, GoToParentAndRootDrillOut) {
  WiredMenuFixture f;
  f.show(f.b);
  // Without a pointer position no sector lies under the mouse, so the menu is prepared for the
  // shown root b.
  f.pointer.reset();
  f.menu().menuNeedsUpdate();
  f.choose(Action::goToRootFolder);
  EXPECT_TRUE(f.controller->isDrillAnimating()) << "drills out with the animation";
  f.finishAnimation();
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan");

  // Starts from b again, two levels below the top, so that the parent /scan/a differs from the
  // root /scan reached above.
  f.show(f.b);
  f.menu().menuNeedsUpdate();
  f.choose(Action::goToParentFolder);
  f.finishAnimation();
  EXPECT_EQ(f.controller->rootItem()->getFullPath(), "/scan/a");
}

TEST(DiagramContextMenuWiring, TheFinderItemsReachTheDiagramsOwnActions) {
  WiredMenuFixture f;
  std::vector<std::string> previewed;
  // Takes the place of the real preview and collects the paths, so the test sees what passes from
  // the menu through the controller without opening a window.
  f.controller->setQuickLookOpener([&](const std::vector<DiagramObject>& objects) {
    for (const DiagramObject& object : objects) previewed.push_back(nameOf(object));
  });
  f.pointAt(f.d);
  f.menu().menuNeedsUpdate();
  f.choose(Action::quickLook);
  EXPECT_EQ(previewed, (std::vector<std::string>{"/scan/d"}));
}

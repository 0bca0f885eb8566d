/*
 * Checks the rules and menu commands that act on diagram items: which may be listed, removed,
 * moved, copied or made a favourite, and what a command then tells the Selected list, the window,
 * the file manager or the browser opener. Most tests walk a table, building a new CommandsFixture
 * per case so that recorded calls and marks do not carry over. A case sets up what is pointed,
 * selected or listed, validates the menu item, performs the command and compares the calls
 * recorded by the fakes. Commands are performed even when validation disables them, since they
 * must refuse by themselves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <functional>

#include "CommandsFixture.h"
#include "FakeFileManager.h"
#include "FakeXdgOpen.h"
#include "foundation/SiteAddresses.h"
#include "scan/FolderItem.h"

namespace {

using Command = DiagramCommands::Command;
using Strings = std::vector<std::string>;

// Keeps the order of the items, so comparing the result checks the order as well as the content.
// The items must not be null.
std::vector<std::string> pathsOf(const DiagramCommands::Items& items) {
  std::vector<std::string> paths;
  for (const FileSystemItem* item : items) paths.push_back(item->getFullPath().toStdString());
  return paths;
}

// What a rule case tests: an object the fixture makes, with hidden items
// allowed or not.
struct RuleCase {
  const char* name;
  // Called with the case's own fixture, so it can add files, mark items or change the diagram's
  // root before it returns the object.
  std::function<DiagramObject(CommandsFixture&)> object;
  // The setting for removing hidden files. Cases that expect a refusal for another reason set it
  // to true, so that the hidden rule cannot be what refuses them.
  bool hiddenAllowed;
  bool expected;
};

// A state set up, then the command's menu item (enabled, title) and what
// choosing it told the Selected list.
struct TitledCase {
  const char* name;
  std::function<void(CommandsFixture&)> setUp;
  bool enabled;
  const char* title;
  // Empty for a disabled command, which must tell the list nothing when performed.
  Strings calls;
};

void checkTitledCommand(Command command, const std::vector<TitledCase>& cases) {
  for (const TitledCase& c : cases) {
    CommandsFixture f;
    c.setUp(f);
    // The placeholder title matches no expected one, so a validation that forgets to set the text
    // fails the case.
    QAction item(QStringLiteral("?"));
    EXPECT_EQ(f.commands().validateMenuItem(command, item), c.enabled) << c.name;
    EXPECT_EQ(item.text().toStdString(), c.title) << c.name;
    // Performed whatever the validation said: for a disabled case this shows that the command
    // checks its own conditions and does not rely on the menu.
    f.commands().perform(command);
    EXPECT_EQ(f.list->calls, c.calls) << c.name;
  }
}

}  // namespace

TEST(CollectionRules, WhatMayGoIntoTheSelectedList) {
  TreeFixture volumeTree;
  // The volume lives in a tree outside the loop's fixtures, so the cases can capture one pointer
  // and use it with every fixture.
  VolumeSystemItem* volume = volumeTree.volume(1000, 100, "/vol");
  // Wraps a function that picks an item into one that returns a DiagramObject. It takes a plain
  // function pointer, so the lambdas passed in may capture nothing and must return exactly
  // FileSystemItem*; those that produce a derived type therefore spell out their return type.
  const auto item = [](FileSystemItem* (*pick)(CommandsFixture&)) {
    return [pick](CommandsFixture& f) { return DiagramObject::forItem(pick(f)); };
  };
  const auto hiddenFile = [](CommandsFixture& f) { return f.file(f.top, ".h", 10, true); };
  const auto inHiddenFolder = [](CommandsFixture& f) { return f.file(f.folder(f.top, ".cache", true), "x", 10); };
  const std::vector<RuleCase> cases = {
      {"a file", item([](CommandsFixture& f) { return f.d; }), false, true},
      {"a folder", item([](CommandsFixture& f) -> FileSystemItem* { return f.a; }), false, true},
      {"a listed item, to be taken out",
       item([](CommandsFixture& f) {
         // A listed item still passes the rule, because the same command is what takes it out of
         // the list again.
         f.d->setCollected(true);
         return f.d;
       }),
       false, true},
      {"an item inside a listed folder",
       item([](CommandsFixture& f) {
         // The mark is on b alone. Its child b1 is refused because the listed folder already
         // covers it, and listing both would count b1 twice.
         f.b->setCollected(true);
         return f.b1;
       }),
       false, false},
      {"a volume root", [volume](CommandsFixture&) { return DiagramObject::forItem(volume); }, false, false},
      {"a volume root that is the diagram's root",
       [volume](CommandsFixture& f) {
         // Reaches the volume through the controller's root object instead of wrapping the item
         // directly; the answer must be the same.
         f.show(volume);
         return f.controller->getRootObject();
       },
       true, false},
      {"a hidden file", item(hiddenFile), false, false},
      {"a hidden file, hidden items allowed", item(hiddenFile), true, true},
      {"a file in a hidden folder", item(inHiddenFolder), false, false},
      {"a file in a hidden folder, hidden items allowed", item(inHiddenFolder), true, true},
      {"the unscanned entry", item([](CommandsFixture& f) -> FileSystemItem* {
         return f.special(f.top, SpecialSystemItemType::unscanned, 10);
       }),
       true, false},
      {"the inaccessible entry", item([](CommandsFixture& f) -> FileSystemItem* {
         return f.special(f.top, SpecialSystemItemType::inaccessible, 10);
       }),
       true, false},
      {"the purgeable entry", item([](CommandsFixture& f) -> FileSystemItem* {
         return f.special(f.top, SpecialSystemItemType::purgeable, 10);
       }),
       true, false},
      {"the free-space sector", [](CommandsFixture&) { return DiagramObject::freeSpaceMarker(); }, true, false},
      {"a sidebar entry",
       [](CommandsFixture&) { return DiagramObject::forEntry(std::make_shared<FolderItem>("/m", "m", 0, 0, 0)); },
       true, false},
      {"nothing", [](CommandsFixture&) { return DiagramObject(); }, true, false},
  };
  for (const RuleCase& c : cases) {
    CommandsFixture f;
    // The setting is static and outlives a fixture, so each case writes its own value before the
    // object is made and the rule is asked.
    RateDialog::setAllowRemovingHiddenFiles(c.hiddenAllowed);
    const DiagramObject object = c.object(f);
    EXPECT_EQ(f.commands().canObjectBeCollected(object), c.expected) << c.name;
  }
}

TEST(CollectionRules, WhatMayBeRemovedMovedOrCopied) {
  TreeFixture volumeTree;
  VolumeSystemItem* volume = volumeTree.volume(1000, 100, "/vol");
  struct Case {
    const char* name;
    std::function<DiagramObject(CommandsFixture&)> object;
    bool hiddenAllowed;
    // Remove and move agree in every case of the table. Copy parts from them just for the hidden
    // file while hidden items are not allowed, since copying leaves the original in place.
    bool remove, move, copy;
  };
  const auto hiddenFile = [](CommandsFixture& f) { return DiagramObject::forItem(f.file(f.top, ".h", 10, true)); };
  const std::vector<Case> cases = {
      {"a file", [](CommandsFixture& f) { return DiagramObject::forItem(f.d); }, false, true, true, true},
      {"the root of a drilled-in diagram",
       [](CommandsFixture& f) {
         // Being the diagram's root does not matter here: b still has a parent in the tree, unlike
         // f.top in the next case.
         f.show(f.b);
         return f.controller->getRootObject();
       },
       false, true, true, true},
      {"the top of the tree, which has no parent", [](CommandsFixture& f) { return DiagramObject::forItem(f.top); },
       false, false, false, false},
      {"a volume root", [volume](CommandsFixture&) { return DiagramObject::forItem(volume); }, true, false, false,
       false},
      {"a hidden file: copied only", hiddenFile, false, false, false, true},
      {"a hidden file, hidden items allowed", hiddenFile, true, true, true, true},
      {"an item inside a listed folder",
       [](CommandsFixture& f) {
         // The listed folder is a, and the item asked about is b below it, so even copying is
         // refused.
         f.a->setCollected(true);
         return DiagramObject::forItem(f.b);
       },
       true, false, false, false},
      {"the inaccessible entry",
       [](CommandsFixture& f) {
         return DiagramObject::forItem(f.special(f.top, SpecialSystemItemType::inaccessible, 10));
       },
       true, false, false, false},
      {"the occupied-space sector", [](CommandsFixture&) { return DiagramObject::occupiedSpaceMarker(); }, true, false,
       false, false},
  };
  for (const Case& c : cases) {
    CommandsFixture f;
    RateDialog::setAllowRemovingHiddenFiles(c.hiddenAllowed);
    const DiagramObject object = c.object(f);
    EXPECT_EQ(f.commands().canPerformCollectionAction(CollectionAction::remove, object), c.remove) << c.name;
    // isItemRemovable must give the same answer as the remove action, so both are checked against
    // one column.
    EXPECT_EQ(f.commands().isItemRemovable(object), c.remove) << c.name;
    EXPECT_EQ(f.commands().canPerformCollectionAction(CollectionAction::move, object), c.move) << c.name;
    EXPECT_EQ(f.commands().canPerformCollectionAction(CollectionAction::copy, object), c.copy) << c.name;
  }
}

TEST(SelectDeselect, TheTitleAndStateFollowThePointedItemAndTheCommandTogglesIt) {
  // The title says whether the item is covered by the list, and the enabled state says whether it
  // can be toggled on its own. The two differ for a file inside a listed folder: it reads Deselect
  // but stays disabled.
  const std::vector<TitledCase> cases = {
      {"nothing pointed", [](CommandsFixture&) {}, false, "Select", {}},
      {"a file not listed", [](CommandsFixture& f) { f.point(f.d); }, true, "Select", {"add /scan/d"}},
      {"a listed file",
       [](CommandsFixture& f) {
         f.d->setCollected(true);
         f.point(f.d);
       },
       true,
       "Deselect",
       {"remove /scan/d"}},
      {"a file inside a listed folder",
       [](CommandsFixture& f) {
         // The folder is named to the list itself and b gets no collected mark, so the Deselect
         // title has to come from the list's answer.
         f.list->listedFolders = {f.b};
         f.point(f.b1);
       },
       false,
       "Deselect",
       {}},
      {"the inaccessible entry",
       [](CommandsFixture& f) { f.point(f.special(f.top, SpecialSystemItemType::inaccessible, 10)); },
       false,
       "Select",
       {}},
      {"the free-space sector", [](CommandsFixture& f) { f.point(DiagramObject::freeSpaceMarker()); }, false, "Select", {}},
  };
  checkTitledCommand(Command::selectDeselectCurrentPointedSector, cases);
}

// Selecting a mixed selection adds only what is not listed yet: an item
// listed already is no refusal, and brings up no alert about one.
TEST(ListSelection, ReturnAndTheMenuAddTheUnlistedOfAMixedSelectionAndRemoveOneThatIsAllListed) {
  const std::vector<TitledCase> cases = {
      {"mixed: one listed, one not",
       [](CommandsFixture& f) {
         // With d listed and b not, the selection is not all listed, so the command adds; d is
         // dropped from the call and only /scan/a/b goes to the list.
         f.d->setCollected(true);
         f.list->listSelection = {f.d, f.b};
       },
       true,
       "Select",
       {"add /scan/a/b"}},
      {"all listed; an item inside a listed folder is not collectable and drops out",
       [](CommandsFixture& f) {
         // Since a is listed, b1 below it cannot be collected and is filtered out first. What
         // remains, d and a, is all listed, so the command removes them in selection order.
         f.d->setCollected(true);
         f.a->setCollected(true);
         f.list->listSelection = {f.b1, f.d, f.a};
       },
       true,
       "Deselect",
       {"remove /scan/d /scan/a"}},
      {"nothing collectable",
       [](CommandsFixture& f) {
         // Both entries are filtered out, and an empty selection counts as all listed, hence the
         // title Deselect on a disabled item.
         f.list->listSelection = {f.special(f.top, SpecialSystemItemType::inaccessible, 5),
                                  f.special(f.top, SpecialSystemItemType::unscanned, 5)};
       },
       false,
       "Deselect",
       {}},
  };
  checkTitledCommand(Command::moveToCollection, cases);
}

TEST(ListSelection, ReturnOrKeypadEnterToggleTheListsSelectionOnlyWhenItHoldsACollectableItem) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool collectable;
    bool handled;
  };
  // Qt reports the keypad's Enter as a key of its own with KeypadModifier set, so a test for
  // Return without modifiers alone would miss it.
  const Case cases[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, true, true},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true, true},
      {"Return without a collectable item", Qt::Key_Return, Qt::NoModifier, false, false},
      {"Space", Qt::Key_Space, Qt::NoModifier, true, false},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, true, false},
  };
  for (const Case& c : cases) {
    CommandsFixture f;
    f.list->listSelection = {c.collectable ? f.d : f.special(f.top, SpecialSystemItemType::unscanned, 5)};
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    // The result tells whether the key was used up. Return with nothing collectable must give
    // false, so that the key stays free for other handlers.
    EXPECT_EQ(f.controller->appMainWindowWithHandle(&event), c.handled) << c.name;
    EXPECT_EQ(f.list->calls, c.handled ? Strings{"add /scan/d"} : Strings{}) << c.name;
  }
}

TEST(ListSelection, AllItemsAreSelectedWhenEachIsListedOrInsideAListedFolder) {
  CommandsFixture f;
  // Only b is marked. Being listed passes down to b1, but not up to a, which merely contains a
  // listed folder.
  f.b->setCollected(true);
  EXPECT_TRUE(DiagramCommands::isAllItemsSelectedInArray({})) << "none";
  EXPECT_TRUE(DiagramCommands::isAllItemsSelectedInArray({f.b, f.b1})) << "listed, and inside a listed folder";
  EXPECT_TRUE(DiagramCommands::isAllItemsSelectedInArray({f.b1, nullptr})) << "a null is not an item";
  EXPECT_FALSE(DiagramCommands::isAllItemsSelectedInArray({f.b1, f.c})) << "c is not listed";
  EXPECT_FALSE(DiagramCommands::isAllItemsSelectedInArray({f.a})) << "a folder holding a listed one is not listed";
}

TEST(SelectedItems, ThePointedItemComesFirstThenTheSelectedOnesInSectorOrderWithoutRepeats) {
  CommandsFixture f;
  // Hidden items may not be removed here, so this one should vanish from the result both as a
  // selected sector and, further down, as the pointed item.
  FileSystemItem* hidden = f.file(f.top, ".h", 10, true);
  f.point(f.b1);
  // The pointed b1 is in the selection too. It moves to the front and is not repeated, giving b1,
  // d, c.
  f.selectSectors({f.d, hidden, f.b1, f.c});
  EXPECT_EQ(pathsOf(f.commands().getSelectedRemovableItems()), (Strings{"/scan/a/b/b1", "/scan/d", "/scan/a/c"}));

  f.point(hidden);
  EXPECT_EQ(pathsOf(f.commands().getSelectedRemovableItems()), (Strings{"/scan/d", "/scan/a/b/b1", "/scan/a/c"}))
      << "a pointed item that may not be removed is left out";

  // With nothing pointed the commands work from the selected sectors alone, and the hidden one is
  // still left out. Trash and move must gather the same items.
  f.point(DiagramObject());
  f.commands().perform(Command::removeSelectedBiggestFile);
  f.commands().perform(Command::moveToFolderAction);
  EXPECT_EQ(f.list->calls,
            (Strings{"trash /scan/d /scan/a/b/b1 /scan/a/c", "move /scan/d /scan/a/b/b1 /scan/a/c"}));
}

TEST(SelectedItems, CopyToFolderIsEnabledAndGatheredByTheCopyRuleRemovingAndMovingByTheirOwn) {
  CommandsFixture f;
  FileSystemItem* hidden = f.file(f.top, ".h", 10, true);
  FileSystemItem* hiddenToo = f.file(f.top, ".h2", 10, true);
  // Both the pointed and the selected item are hidden, so removing and moving have nothing to act
  // on while copying takes the two.
  f.point(hidden);
  f.selectSectors({hiddenToo});
  EXPECT_FALSE(f.commands().validateMenuItem(Command::removeSelectedBiggestFile));
  EXPECT_FALSE(f.commands().validateMenuItem(Command::moveToFolderAction));
  EXPECT_FALSE(f.commands().validateMenuItem(Command::removeSelectedFile));
  EXPECT_TRUE(f.commands().validateMenuItem(Command::copyToFolderAction)) << "hidden items may be copied";
  f.commands().perform(Command::copyToFolderAction);
  f.commands().perform(Command::moveToFolderAction);
  // The move performed last adds no entry, because it gathers by its own rule and finds nothing.
  EXPECT_EQ(f.list->calls, Strings{"copy /scan/.h /scan/.h2"});

  f.list->calls.clear();
  // The hidden file is still pointed. Adding d gives the trash command one item it may take, while
  // copying takes all three with the pointed one first.
  f.selectSectors({hiddenToo, f.d});
  f.commands().perform(Command::copyToFolderAction);
  f.commands().perform(Command::removeSelectedBiggestFile);
  f.commands().perform(Command::removeSelectedFile);
  EXPECT_EQ(f.list->calls, (Strings{"copy /scan/.h /scan/.h2 /scan/d", "trash /scan/d"}))
      << "Quick Remove acts on the pointed item only, which may not be removed";
}

TEST(QuickRemove, TrashesThePointedItemAloneWhenItMayBeRemoved) {
  CommandsFixture f;
  // The selection of d is there to be ignored: this command must trash the pointed c and nothing
  // else.
  f.selectSectors({f.d});
  f.point(f.c);
  EXPECT_TRUE(f.commands().validateMenuItem(Command::removeSelectedFile));
  f.commands().perform(Command::removeSelectedFile);
  f.point(f.top);
  EXPECT_FALSE(f.commands().validateMenuItem(Command::removeSelectedFile)) << "the top of the tree";
  f.commands().perform(Command::removeSelectedFile);
  // A single entry shows that the second perform, on the top of the tree, did nothing.
  EXPECT_EQ(f.list->calls, Strings{"trash /scan/a/c"});
}

TEST(QuickLookCommand, PreviewsThePointedItemOrTheRootForTheSpaceSectorsAndNothingPointed) {
  struct Case {
    const char* name;
    std::function<void(CommandsFixture&)> setUp;
    const char* previewed;  // null: nothing
  };
  const std::vector<Case> cases = {
      {"a pointed file", [](CommandsFixture& f) { f.point(f.d); }, "/scan/d"},
      {"the free-space sector", [](CommandsFixture& f) { f.point(DiagramObject::freeSpaceMarker()); }, "/scan"},
      {"the occupied-space sector", [](CommandsFixture& f) { f.point(DiagramObject::occupiedSpaceMarker()); },
       "/scan"},
      {"nothing pointed or selected", [](CommandsFixture&) {}, "/scan"},
      {"nothing pointed, a sector selected: its list previews it", [](CommandsFixture& f) { f.selectSectors({f.d}); },
       nullptr},
      {"the unscanned rest", [](CommandsFixture& f) { f.point(DiagramObject::unscannedSpaceMarker()); }, nullptr},
  };
  for (const Case& c : cases) {
    CommandsFixture f;
    c.setUp(f);
    std::vector<DiagramObject> previewed;
    // Counted separately, because an opener called with no objects would leave previewed just as
    // empty as one never called.
    int previews = 0;
    f.controller->setQuickLookOpener([&](const std::vector<DiagramObject>& objects) {
      previewed = objects;
      ++previews;
    });
    // The command stays enabled even in the cases where the diagram previews nothing.
    EXPECT_TRUE(f.commands().validateMenuItem(Command::openQuickLook)) << c.name;
    f.commands().perform(Command::openQuickLook);
    if (!c.previewed) {
      EXPECT_EQ(previews, 0) << c.name;
      continue;
    }
    ASSERT_EQ(previewed.size(), 1u) << c.name;
    ASSERT_NE(previewed[0].item(), nullptr) << c.name;
    EXPECT_EQ(previewed[0].item()->getFullPath(), QByteArray(c.previewed)) << c.name;
  }
}

TEST(FileManagerCommands, RevealAndGetInformationActOnThePointedItemElseTheRoot) {
  if (!sessionBusReachable()) GTEST_SKIP() << "no session bus";
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.isReady());
  CommandsFixture f;
  // The selected sector must not be used: with nothing pointed, reveal goes to the root /scan and
  // not to /scan/d.
  f.selectSectors({f.d});
  f.commands().perform(Command::revealInFinder);
  f.point(f.c);
  f.commands().perform(Command::getInformation);
  ASSERT_TRUE(fileManager.waitForCalls(2));
  // The expected list is alphabetical, so the later call for /scan/a/c stands first.
  EXPECT_EQ(fileManager.methodsAndFirstPaths(), QStringList({"ShowItemProperties /scan/a/c", "ShowItems /scan"}));
}

TEST(AddToFavorites, AddsTheCandidateFolderUnlessItIsAlreadyAFavouriteOrMayNotBeOne) {
  struct Case {
    const char* name;
    std::function<void(CommandsFixture&)> setUp;
    const char* path;  // null: none, and the item is disabled
  };
  // Without a pointed item, the first selected sector decides: b then d gives b, while d then b
  // falls back to the root and does not look on to b. A pointed file has no such fallback and
  // leaves the command disabled.
  const std::vector<Case> cases = {
      {"a pointed folder", [](CommandsFixture& f) { f.point(f.b); }, "/scan/a/b"},
      {"a pointed file", [](CommandsFixture& f) { f.point(f.d); }, nullptr},
      {"the free-space sector", [](CommandsFixture& f) { f.point(DiagramObject::freeSpaceMarker()); }, nullptr},
      {"nothing pointed, a folder selected first", [](CommandsFixture& f) { f.selectSectors({f.b, f.d}); },
       "/scan/a/b"},
      {"nothing pointed, a file selected first: the root", [](CommandsFixture& f) { f.selectSectors({f.d, f.b}); },
       "/scan"},
      {"already a favourite",
       [](CommandsFixture& f) {
         // Compared by path, so the pointed folder is refused although it would otherwise qualify.
         f.window->favourites = {"/scan/a"};
         f.point(f.a);
       },
       nullptr},
      {"a hidden folder", [](CommandsFixture& f) { f.point(f.folder(f.top, ".cache", true)); }, nullptr},
      {"a folder inside a Trash",
       [](CommandsFixture& f) {
         // The flag is set on a and b is pointed, so the check has to look at the folders above
         // the candidate as well.
         f.a->setTrashFlag(true);
         f.point(f.b);
       },
       nullptr},
      {"a package", [](CommandsFixture& f) { f.point(f.package(f.top, "App.app")); }, nullptr},
      {"a sidebar folder not scanned",
       [](CommandsFixture& f) {
         // This root is a sidebar entry with no scanned tree behind it, so the path has to come
         // from the entry.
         f.controller->setRoot(std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0));
       },
       "/home/u/Music"},
      {"with the review sheet open",
       [](CommandsFixture& f) {
         // The same pointed folder is accepted in the first case, so the open sheet is the sole
         // reason for this refusal.
         f.list->reviewVisible = true;
         f.point(f.b);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    CommandsFixture f;
    c.setUp(f);
    EXPECT_EQ(f.commands().validateMenuItem(Command::addToFavorite), c.path != nullptr) << c.name;
    f.commands().perform(Command::addToFavorite);
    EXPECT_EQ(f.window->calls, c.path ? Strings{std::string("favourite ") + c.path} : Strings{}) << c.name;
  }
}

TEST(AddToFavorites, AVolumeRootIsNeverACandidate) {
  CommandsFixture f;
  TreeFixture volumeTree;
  VolumeSystemItem* volume = volumeTree.volume(1000, 100, "/vol");
  f.show(volume);
  // Nothing is pointed or selected, so the candidate would be the root, and a volume root gives no
  // path at all.
  EXPECT_FALSE(f.commands().getFolderPathForAddToFavorite().has_value());
}

TEST(WindowCommands, ScanCommandsArePassedOnUnchanged) {
  CommandsFixture f;
  f.controller->startScanRootVolume();
  f.controller->startScanHomeFolder();
  // The flag must reach the window as given: true records "soft home" and false "home, not soft".
  f.controller->startSoftScanHomeFolder(true);
  f.controller->startSoftScanHomeFolder(false);
  f.controller->startScanFolder("/data");
  f.controller->addFoldersAndScanFirst({"/x", "/y"});
  EXPECT_EQ(f.window->calls,
            (Strings{"root volume", "home", "soft home", "home, not soft", "scan /data", "add folders /x /y"}));
}

TEST(WindowCommands, TheListSwitchesAreCheckedForTheShownListAndDisabledWhileAWindowCoversThem) {
  CommandsFixture f;
  bool preferences = false;
  // The callback is asked at validation time, so changing the variable later is enough to open or
  // close the window for the test.
  f.commands().setPreferencesVisibility([&] { return preferences; });
  QAction outline, biggest;
  f.commands().perform(Command::switch2BiggestTable);
  EXPECT_TRUE(f.commands().validateMenuItem(Command::switch2BiggestTable, biggest));
  EXPECT_TRUE(f.commands().validateMenuItem(Command::switch2InfoPanel, outline));
  EXPECT_TRUE(biggest.isChecked());
  EXPECT_FALSE(outline.isChecked());
  f.commands().perform(Command::switch2InfoPanel);
  // The check marks change when the items are validated, so both are validated again after the
  // switch.
  f.commands().validateMenuItem(Command::switch2BiggestTable, biggest);
  f.commands().validateMenuItem(Command::switch2InfoPanel, outline);
  EXPECT_FALSE(biggest.isChecked());
  EXPECT_TRUE(outline.isChecked());

  preferences = true;
  EXPECT_FALSE(f.commands().validateMenuItem(Command::switch2BiggestTable));
  // Closed again before the review sheet opens, so that each window is shown to disable the
  // switches by itself.
  preferences = false;
  f.list->reviewVisible = true;
  EXPECT_FALSE(f.commands().validateMenuItem(Command::switch2InfoPanel));
  f.commands().perform(Command::switch2BiggestTable);
  // Segment 0 is the list chosen by switch2InfoPanel above; it must survive the refused switch to
  // the other list.
  EXPECT_EQ(f.window->pane->segment, 0) << "a disabled switch does not act";
}

TEST(WindowCommands, ShowNewsAutomaticallyInvertsItsSettingAndTheCheckMarkFollows) {
  CommandsFixture f;
  RateDialog::setIsNeedShowNewsAutomatically(true);
  QAction item;
  EXPECT_TRUE(f.commands().validateMenuItem(Command::changeNeedShowNewsAutomatically, item));
  EXPECT_TRUE(item.isChecked());
  // The item is passed along, so its check mark must follow at once, with no validation in
  // between. Two performs bring the setting back to where it began.
  f.commands().perform(Command::changeNeedShowNewsAutomatically, &item);
  EXPECT_FALSE(RateDialog::isNeedShowNewsAutomatically());
  EXPECT_FALSE(item.isChecked());
  f.commands().perform(Command::changeNeedShowNewsAutomatically, &item);
  EXPECT_TRUE(RateDialog::isNeedShowNewsAutomatically());
  EXPECT_TRUE(item.isChecked());
}

TEST(WindowCommands, HelpIsEnabledAndOpensTheHelpPageOnlyWithASiteRoot) {
  FakeXdgOpen opener;
  CommandsFixture f;
  EXPECT_FALSE(f.commands().validateMenuItem(Command::openHelpAction));
  // Performed while disabled. The count of runs at the end shows that it opened nothing.
  f.commands().perform(Command::openHelpAction);
  UserDefaults::standard()->setValue(QString::fromLatin1(SiteAddresses::kSiteRootKey),
                                     QStringLiteral("https://example.org"));
  EXPECT_TRUE(f.commands().validateMenuItem(Command::openHelpAction));
  f.commands().perform(Command::openHelpAction);
  // The opener runs as a separate process, so its end has to be awaited before the runs are read.
  ASSERT_TRUE(opener.waitForEndedRuns(1));
  ASSERT_EQ(opener.runs().size(), 1) << "nothing opened without a site root";
  EXPECT_EQ(opener.runs().front(),
            QStringList{QStringLiteral("https://example.org/help/vestrel?utm_source=VSL_4&utm_medium=from_app")});
}

TEST(WindowCommands, TheIndexOfAnObjectAmongTheRootsChildren) {
  CommandsFixture f;
  // The index counts the root's direct children from 0. Anything else, be it a deeper item or a
  // marker without an item, gives -1.
  EXPECT_EQ(f.commands().getItemIndex(DiagramObject::forItem(f.a)), 0);
  EXPECT_EQ(f.commands().getItemIndex(DiagramObject::forItem(f.d)), 1);
  EXPECT_EQ(f.commands().getItemIndex(DiagramObject::forItem(f.b)), -1) << "a grandchild";
  EXPECT_EQ(f.commands().getItemIndex(DiagramObject::freeSpaceMarker()), -1);
}

TEST(CollectionRules, SelectedSectorsCanBeCollectedWhenOneOfThemMayBe) {
  CommandsFixture f;
  // An empty selection must answer false, unlike isAllItemsSelectedInArray, which is true for an
  // empty list.
  EXPECT_FALSE(f.commands().canSelectedBeCollected()) << "none selected";
  f.selectSectors({f.special(f.top, SpecialSystemItemType::inaccessible, 10)});
  EXPECT_FALSE(f.commands().canSelectedBeCollected());
  f.selectSectors({f.c});
  EXPECT_TRUE(f.commands().canSelectedBeCollected());
}

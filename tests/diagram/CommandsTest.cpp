/*
 * Checks the commands that drill the diagram back out and the one that copies a path, run on a
 * small nested tree under /scan. The table tests build a fresh fixture per case, apply the case's
 * setup and compare the command's answer with the expected one. Drilling out is followed through
 * its animation: perform starts it, finishAnimation ends it, and the root path is read on both
 * sides. Copying is followed from the choice of the text to the system clipboard and back through
 * DiagramPasteboard, which is also tested alone.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>

#include "DiagramFixtures.h"
#include "diagram/DiagramCommands.h"
#include "diagram/DiagramPasteboard.h"
#include "diagram/SectorItem.h"
#include "scan/FolderItem.h"

namespace {

using Command = DiagramCommands::Command;

// Follows rootItem() without a null check, so a test must not call it after setRoot(nullptr).
QString rootPath(const RadialController& controller) {
  return QString::fromUtf8(controller.rootItem()->getFullPath());
}

}  // namespace

TEST(GoingBackUp, BothCommandsAreEnabledOnlyInsideATreeWhileTheReviewSheetAndPreferencesAreClosed) {
  struct Case {
    const char* name;
    std::function<void(NestedTreeFixture&)> setUp;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"the top of the tree", [](NestedTreeFixture&) {}, false},
      {"drilled into a/b", [](NestedTreeFixture& f) { f.show(f.b); }, true},
      {"drilled in with the review sheet open",
       [](NestedTreeFixture& f) {
         f.show(f.b);
         f.treeController->collection->reviewVisible = true;
       },
       false},
      {"drilled in with the preferences open",
       [](NestedTreeFixture& f) {
         // The preferences are reported through a callback, so the test hands in one that answers
         // true instead of opening a window.
         f.show(f.b);
         f.controller->commands().setPreferencesVisibility([] { return true; });
       },
       false},
      {"a sidebar entry not scanned",
       [](NestedTreeFixture& f) { f.controller->setRoot(std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0)); },
       false},
      {"no root", [](NestedTreeFixture& f) { f.controller->setRoot(nullptr); }, false},
  };
  for (const Case& c : cases) {
    // Setups change the root, the review flag or the preferences callback, so a shared fixture
    // would carry one case's state into the next.
    NestedTreeFixture f;
    c.setUp(f);
    EXPECT_EQ(f.controller->commands().validateMenuItem(Command::moveUpToParentFolderDiskStructure), c.enabled)
        << c.name;
    EXPECT_EQ(f.controller->commands().validateMenuItem(Command::showDiskStructure), c.enabled) << c.name;
  }
}

TEST(GoingBackUp, ParentFolderDrillsOutOneLevelAndRootFolderToTheTopOfTheTree) {
  NestedTreeFixture f;
  f.show(f.b);
  f.controller->commands().perform(Command::moveUpToParentFolderDiskStructure);
  EXPECT_TRUE(f.controller->isDrillAnimating()) << "drills out with the animation";
  EXPECT_EQ(rootPath(*f.controller), "/scan/a") << "the folder it drills out to is the root from the start";
  f.finishAnimation();
  EXPECT_FALSE(f.controller->isDrillAnimating());
  EXPECT_EQ(rootPath(*f.controller), "/scan/a");

  // Goes back to b because the first half ended at /scan/a, whose parent is /scan too. From there
  // a single step up would look the same as a jump to the top.
  f.show(f.b);
  f.controller->commands().perform(Command::showDiskStructure);
  EXPECT_TRUE(f.controller->isDrillAnimating());
  EXPECT_EQ(rootPath(*f.controller), "/scan");
  f.finishAnimation();
  EXPECT_EQ(rootPath(*f.controller), "/scan");
}

TEST(GoingBackUp, AShortcutThatReachesADisabledCommandDoesNothing) {
  NestedTreeFixture f;
  // perform is called without asking validateMenuItem first, as a shortcut may do, so the guard
  // has to sit inside perform itself.
  f.controller->commands().perform(Command::moveUpToParentFolderDiskStructure);
  f.controller->commands().perform(Command::showDiskStructure);
  EXPECT_FALSE(f.controller->isRDAnimating()) << "at the top";
  f.show(f.b);
  f.treeController->collection->reviewVisible = true;
  f.controller->commands().perform(Command::showDiskStructure);
  EXPECT_FALSE(f.controller->isRDAnimating()) << "with the review sheet open";
  EXPECT_EQ(rootPath(*f.controller), "/scan/a/b");
}

TEST(CopyCommand, TheTextIsThePointedItemsElseTheFirstSelectedElseTheRoots) {
  struct Case {
    const char* name;
    std::function<void(NestedTreeFixture&)> setUp;
    QString text;
  };
  // Sets the pointed object directly on the current sector, so these cases need no view or mouse
  // position.
  const auto point = [](NestedTreeFixture& f, DiagramObject object) {
    f.controller->m_pCurPointedSector()->setM_pItem(std::move(object));
  };
  const std::vector<Case> cases = {
      {"a pointed file", [&](NestedTreeFixture& f) { point(f, DiagramObject::forItem(f.d)); }, "/scan/d"},
      {"the pointed root disc", [&](NestedTreeFixture& f) { point(f, DiagramObject::forItem(f.top)); }, "/scan"},
      {"the free-space sector", [&](NestedTreeFixture& f) { point(f, DiagramObject::freeSpaceMarker()); }, "/scan"},
      {"the occupied-space sector", [&](NestedTreeFixture& f) { point(f, DiagramObject::occupiedSpaceMarker()); },
       "/scan"},
      {"nothing pointed, a sector selected",
       [](NestedTreeFixture& f) {
         // Nothing is pointed here, so the selection made in the folder browser decides: b gives
         // /scan/a/b rather than the root's /scan.
         f.controller->selectItems({f.b}, f.treeController->pane->browser.get());
       },
       "/scan/a/b"},
      {"nothing pointed or selected", [](NestedTreeFixture&) {}, "/scan"},
      {"a pseudo-entry gives its description",
       [&](NestedTreeFixture& f) {
         point(f, DiagramObject::forItem(f.special(f.top, SpecialSystemItemType::inaccessible, 10)));
       },
       SpecialSystemItem::descriptionFor(SpecialSystemItemType::inaccessible)},
      {"a sidebar entry that was not scanned",
       [](NestedTreeFixture& f) { f.controller->setRoot(std::make_shared<FolderItem>("/home/u/Music", "Music", 0, 0, 0)); },
       "/home/u/Music"},
  };
  for (const Case& c : cases) {
    NestedTreeFixture f;
    c.setUp(f);
    EXPECT_EQ(f.controller->commands().copyText().value_or(QStringLiteral("<none>")), c.text) << c.name;
  }
}

TEST(CopyCommand, WritesOnePathAsPlainTextAndAsTheApplicationsOwnTypeAndNothingWithoutAText) {
  // The clipboard belongs to the whole application and outlives this test, so the test puts its
  // own content there before each check.
  QClipboard* board = QGuiApplication::clipboard();
  ASSERT_NE(board, nullptr);
  NestedTreeFixture f;
  f.controller->setHiliteOnRadial(f.d);
  f.controller->copy();
  EXPECT_EQ(board->text(), QStringLiteral("/scan/d"));
  ASSERT_NE(board->mimeData(), nullptr);
  EXPECT_EQ(DiagramPasteboard::pathsFrom(*board->mimeData()), QStringList{QStringLiteral("/scan/d")});

  f.controller->setRoot(nullptr);
  // The marker text tells "left untouched" from "cleared": without a root there is no text, and
  // copy must not write an empty one.
  board->setText(QStringLiteral("kept"));
  f.controller->copy();
  EXPECT_EQ(board->text(), QStringLiteral("kept"));
}

TEST(DiagramPasteboard, TextsGoOnLinesOfTheirOwnWithoutATrailingLineFeed) {
  std::unique_ptr<QMimeData> data(DiagramPasteboard::mimeDataForPaths({"/a", "/b b", "/c"}));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->text(), QStringLiteral("/a\n/b b\n/c"));
  // The line feed is the separator, so the space in "/b b" survives the way back and three paths
  // stay three.
  EXPECT_EQ(DiagramPasteboard::pathsFrom(*data), (QStringList{"/a", "/b b", "/c"}));
  // The application's own type is listed first, ahead of plain text, and an empty list of paths
  // gives null instead of an empty data object.
  EXPECT_EQ(data->formats().first(), QString::fromLatin1(DiagramPasteboard::kDataType));
  EXPECT_EQ(DiagramPasteboard::mimeDataForPaths({}), nullptr);
}

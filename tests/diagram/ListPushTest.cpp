#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "DiagramFixtures.h"
#include "diagram/SectorItem.h"
#include "diagram/SectorPlacement.h"
#include "scan/BiggestFilesController.h"

namespace {

struct PaneWithBiggestFiles : FakeRightPane {
  std::shared_ptr<BiggestFilesController> biggest = BiggestFilesController::create();
  std::shared_ptr<BiggestFilesController> biggestVC() override { return biggest; }
};

// The nested tree (a: b with b1, c; d) with a right pane that has both
// lists, and a main queue the test runs by hand.
struct ListPushFixture : NestedTreeFixture {
  ListPushFixture() {
    treeController->pane = pane;
    controller->setScheduler([this](double seconds, std::function<void()> work) {
      delays.push_back(seconds);
      queued.push_back(std::move(work));
    });
    b1 = b->childrenArray()[0];
    for (FileSystemItem* child : a->childrenArray()) {
      if (child != b) c = child;
    }
  }
  void runQueued() {
    std::vector<std::function<void()>> due;
    due.swap(queued);
    for (auto& work : due) work();
  }
  std::vector<FileSystemItem*> selected() const {
    std::vector<FileSystemItem*> items;
    for (const auto& sector : controller->selectedSectors()) items.push_back(sector.item);
    return items;
  }
  // Whether the selection layer draws anything.
  bool selectionLayerDraws() const {
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    controller->DrawSelectionLayer(painter);
    painter.end();
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) {
        if (qAlpha(image.pixel(x, y)) != 0) return true;
      }
    }
    return false;
  }

  std::shared_ptr<PaneWithBiggestFiles> pane = std::make_shared<PaneWithBiggestFiles>();
  std::vector<double> delays;
  std::vector<std::function<void()>> queued;
  FileSystemItem* b1 = nullptr;
  FileSystemItem* c = nullptr;
};

TEST(ListPushSelection, OnlyTheListOnScreenMarksItsSelection) {
  struct Case {
    const char* name;
    int segment;
    bool fromBrowser;
    bool applied;
  };
  const Case cases[] = {
      {"browser on screen, browser selects", 0, true, true},
      {"browser on screen, biggest files select", 0, false, false},
      {"biggest files on screen, biggest files select", 1, false, true},
      {"biggest files on screen, browser selects", 1, true, false},
  };
  for (const Case& test : cases) {
    ListPushFixture f;
    f.pane->segment = test.segment;
    const std::vector<FileSystemItem*> items = {f.d};
    if (test.fromBrowser) {
      f.controller->selectItems(items, f.pane->browser.get());
    } else {
      f.controller->selectItems(items, f.pane->biggest.get());
    }
    EXPECT_EQ(f.selected(), test.applied ? items : std::vector<FileSystemItem*>{}) << test.name;
  }
  // A browser that is not the pane's own is no list on screen.
  ListPushFixture f;
  FakeFolderBrowser stranger;
  f.controller->selectItems({f.d}, &stranger);
  EXPECT_TRUE(f.selected().empty());
}

TEST(ListPushSelection, KeepsOnlyDrawableItemsBelowTheRootAndEmptyClears) {
  ListPushFixture f;
  f.controller->setRoot(ScannedFolderRoot::make(f.a), true, true);
  auto* browser = f.pane->browser.get();
  // The shown root, the tree's parentless top, an item outside the root and
  // a null are dropped; the rest keep their order.
  f.controller->selectItems({f.a, f.top, f.d, nullptr, f.c, f.b1}, browser);
  ASSERT_EQ(f.selected(), (std::vector<FileSystemItem*>{f.c, f.b1}));
  const auto& sectors = f.controller->selectedSectors();
  EXPECT_DOUBLE_EQ(sectors[0].angle, 400.0 / 600.0);
  EXPECT_EQ(sectors[0].ring, 1);
  EXPECT_DOUBLE_EQ(sectors[1].angle, 0.0);
  EXPECT_EQ(sectors[1].ring, 2);
  EXPECT_TRUE(f.selectionLayerDraws());

  f.controller->selectItems({}, browser);
  EXPECT_TRUE(f.selected().empty());
}

TEST(ListPushHover, AHoveredRowBecomesThePointedSectorWithThePanelAtIt) {
  ListPushFixture f;
  f.controller->setHiliteOnRadial(f.c);
  EXPECT_EQ(f.pointed().item(), f.c);
  EXPECT_EQ(f.controller->contextMenuContollerGetCurrentPointedSector()->m_nSubLevel(), 2);
  EXPECT_TRUE(f.panel->shown);
  EXPECT_EQ(f.panel->path, f.c->getFullPath());
  EXPECT_EQ(f.panel->placedAt, f.controller->getRightPointerOfItemSector(f.c));
  EXPECT_TRUE(f.queued.empty()) << "a shown sector needs no retry";

  // Leaving the rows clears the pointed sector and the panel.
  f.controller->setHiliteOnRadial(nullptr);
  EXPECT_FALSE(f.pointed());
  EXPECT_FALSE(f.controller->highlightedFileSystemItem());
  EXPECT_FALSE(f.panel->shown);

  // With the hint setting off the sector is marked without a panel.
  RateDialog::setShowHintForSelectedItem(false);
  f.controller->setHiliteOnRadial(f.d);
  EXPECT_EQ(f.pointed().item(), f.d);
  EXPECT_FALSE(f.panel->shown);
}

TEST(ListPushHover, AnItemOutsideTheRootRetriesUntilTheDiagramShowsIt) {
  ListPushFixture f;
  f.controller->setRoot(ScannedFolderRoot::make(f.a), true, true);
  f.controller->setHiliteOnRadial(f.d);
  EXPECT_FALSE(f.pointed());
  EXPECT_FALSE(f.panel->shown);
  ASSERT_EQ(f.queued.size(), 1u);
  EXPECT_DOUBLE_EQ(f.delays.back(), RadialController::kHiliteRetrySeconds);
  f.runQueued();
  EXPECT_EQ(f.queued.size(), 1u) << "still outside: the retry is scheduled again";

  // Going back up replays the highlighted item in the root set-up.
  f.show(f.top);
  EXPECT_EQ(f.pointed().item(), f.d);
  EXPECT_TRUE(f.panel->shown);
  f.runQueued();
  EXPECT_TRUE(f.queued.empty()) << "a pointed sector ends the retries";

  // A retry pending when the hover moves on to nothing does nothing.
  f.controller->setRoot(ScannedFolderRoot::make(f.a), true, true);
  f.controller->setHiliteOnRadial(f.d);
  f.controller->setHiliteOnRadial(nullptr);
  f.runQueued();
  EXPECT_FALSE(f.pointed());
  EXPECT_TRUE(f.queued.empty());
}

TEST(ListPushHover, AResizeHidesTheMarksAndReplaysTheLastHoverAtItsEnd) {
  ListPushFixture f;
  f.controller->setHiliteOnRadial(f.c);
  ASSERT_TRUE(f.selectionLayerDraws());

  f.controller->hideSelectionDuringLiveResize();
  EXPECT_TRUE(f.controller->isLiveResizing());
  EXPECT_FALSE(f.panel->shown);
  EXPECT_FALSE(f.selectionLayerDraws());
  // Hovers during the drag are only remembered.
  f.controller->setHiliteOnRadial(f.d);
  EXPECT_EQ(f.pointed().item(), f.c);
  EXPECT_FALSE(f.panel->shown);
  EXPECT_EQ(f.controller->highlightedFileSystemItem().get(), f.d);

  f.controller->showSelectionAfterLiveResize();
  EXPECT_FALSE(f.controller->isLiveResizing());
  EXPECT_EQ(f.pointed().item(), f.d);
  EXPECT_TRUE(f.panel->shown);
  EXPECT_EQ(f.panel->path, f.d->getFullPath());
  EXPECT_TRUE(f.selectionLayerDraws());
}

}  // namespace

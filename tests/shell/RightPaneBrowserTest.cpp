/*
 * Checks the folder browser inside the right pane on a small tree, /scan/a/b. One test sets a root
 * with a saved view and expects its columns back; the other clicks a column above the root and
 * expects the diagram's listener to get that folder's URL. In both, updateWithItem brings the pane
 * into its results state first and setRoot then fills the browser.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QWidget>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "diagram/DiagramRightPaneListener.h"
#include "lists/FolderOutlineView.h"
#include "lists/OutlineColumnsController.h"
#include "scan/ScannedFolderRoot.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/VolumeState.h"

namespace {

struct RecordingPaneListener : DiagramRightPaneListener {
  std::vector<QUrl> pressed;
  void onPathComponentPressedWithUrl(const QUrl& url) override { pressed.push_back(url); }
  void rightPanelStartScanSelectedItem() override {}
};

// The right pane placed in a shown window, over /scan/a/b.
class RightPaneBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scan_ = tree_.root("/scan");
    a_ = tree_.folder(scan_, "a");
    b_ = tree_.folder(a_, "b");
    tree_.file(b_, "g", 20);
    tree_.file(scan_, "x", 10);
    TreeFixture::finish(scan_);
    pane_->setListener(listener_);
    window_.resize(900, 500);
    pane_->addToContainer(&window_);
    window_.show();
  }
  OutlineColumnsController& browser() { return *pane_->outlineBrowser(); }

  TreeFixture tree_;
  FolderSystemItem *scan_, *a_, *b_;
  QWidget window_;
  std::shared_ptr<NoScannedVolumeViewController> pane_ = NoScannedVolumeViewController::create();
  std::shared_ptr<RecordingPaneListener> listener_ = std::make_shared<RecordingPaneListener>();
};

TEST_F(RightPaneBrowserTest, AScannedRootShowsTheBrowserWithTheRootsSavedView) {
  ASSERT_TRUE(pane_->isInContainer());
  EXPECT_FALSE(pane_->filesContainer()->isVisible()) << "no list shows before a root";

  pane_->updateWithItem(ScannedFolderRoot::make(scan_), false);
  auto state = std::make_shared<VolumeState>("/scan");
  // Saved before setRoot, because the browser opens its columns from the state it is given: the
  // longest path /scan/a makes two columns, /scan and a.
  state->saveWithLongestPath(QByteArray("/scan/a"), {});
  pane_->setRoot(scan_, state);

  ASSERT_TRUE(browser().isVisible());
  EXPECT_EQ(browser().scrollView()->parentWidget(), pane_->filesContainer());
  EXPECT_EQ(browser().stateObject(), state);
  ASSERT_EQ(browser().numberOfColumns(), 2);
  EXPECT_EQ(OutlineColumnsController::folderOf(*browser().columns()[1]), a_);
  // The diagram's way into the browser during a scan is the same object.
  EXPECT_EQ(pane_->outlineVC().get(), static_cast<DiagramFolderBrowser*>(&browser()));

  // Nothing scanned to show: the browser leaves the pane.
  pane_->updateWithItem(nullptr, false);
  EXPECT_FALSE(browser().isVisible());
}

TEST_F(RightPaneBrowserTest, AClickIntoADisabledColumnAsksTheDiagramForThatFolder) {
  pane_->updateWithItem(ScannedFolderRoot::make(b_), false);
  pane_->setRoot(b_, nullptr);
  // With b as the root the browser still shows the way down to it, as the columns /scan, a and b.
  // The first one lies above the root and is therefore disabled.
  ASSERT_EQ(browser().numberOfColumns(), 3);
  ASSERT_EQ(browser().columns()[0]->columnAvailability(), ColumnAvailability::disabled());

  // Item views take mouse input on their viewport, so the click goes there and not to the view
  // itself.
  QTest::mouseClick(browser().columns()[0]->outlineView()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  processEventsFor(5);

  // The URL is that of the column's own folder, /scan, and not of the row a under the pointer.
  EXPECT_EQ(listener_->pressed, std::vector<QUrl>{QUrl::fromLocalFile("/scan")});
}

}  // namespace

/*
 * Shows the right pane in an active window and checks its second segment, the list of the biggest
 * files. The first test sets a hand-built tree and follows the list through selection, preview,
 * Tab key, a change of root and the way back to the browser. The second scans real files and
 * watches the list grow while the walk runs. A root given to the pane reaches the list on a later
 * turn of the event loop, so the tests process events before they read the list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "appstyle/NSScrollViewNotScrollable.h"
#include "lists/BiggestFilesModel.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/BiggestTableView.h"
#include "lists/ListProxyController.h"
#include "lists/OutlineColumnsController.h"
#include "lists/OutlineListConrtollerDelegate.h"
#include "lists/PreviewViewController.h"
#include "lists/SelectionPreviewPanel.h"
#include "runtime/NotificationCenter.h"
#include "scan/BiggestFilesController.h"
#include "scan/CModel.h"
#include "scan/ScannedFolderRoot.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/VolumeState.h"

namespace {

// Takes the window's place as the column delegate: it counts requests to move the focus to the
// menu and turns down the access dialogue, so none can open during a test.
struct PaneFocusWindow : OutlineListConrtollerDelegate {
  int focusMoves = 0;
  bool outlineListConrtollerWantsToShowGrantAccessDialogueFor(OutlineListConrtoller&, FolderSystemItem*) override {
    return false;
  }
  void moveFocusToMenu() override { ++focusMoves; }
};

// The right pane in a shown window with its list facade.
class RightPaneBiggestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(1200, 600);
    pane_->addToContainer(&window_);
    pane_->setColumnDelegate(focusWindow_);
    pane_->temp_assignWithRadialController(nullptr);
    pane_->setListProxyController(proxy_);
    window_.show();
    window_.activateWindow();
    // The focus checks need an active window; a fatal failure in SetUp keeps the test body from
    // running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
  BiggestFilesViewController& biggest() { return *pane_->biggestList(); }
  std::vector<int64_t> shownSizes() {
    std::vector<int64_t> sizes;
    for (FileSystemItem* item : biggest().displayFiles()) sizes.push_back(item->gettotalsize());
    return sizes;
  }

  // Members are destroyed in reverse order, so the fixture lets go of the pane before the window
  // that contains it is destroyed.
  QWidget window_;
  std::shared_ptr<NoScannedVolumeViewController> pane_ = NoScannedVolumeViewController::create();
  std::shared_ptr<ListProxyController> proxy_ = std::make_shared<ListProxyController>();
  std::shared_ptr<PaneFocusWindow> focusWindow_ = std::make_shared<PaneFocusWindow>();
};

TEST_F(RightPaneBiggestTest, TheSecondSegmentShowsTheBiggestFilesWithTheirPreview) {
  TreeFixture tree;
  FolderSystemItem* scan = tree.root("/scan");
  // The bigger file lies one folder deeper than the smaller one, so the expected order g, x shows
  // that the list collects files from the whole tree and sorts them by size.
  FolderSystemItem* a = tree.folder(scan, "a");
  FileSystemItem* g = tree.file(a, "g", 20);
  FileSystemItem* x = tree.file(scan, "x", 10);
  TreeFixture::finish(scan);

  EXPECT_EQ(pane_->biggestVC(), biggest().scanObject()) << "the scan feeds the pane's list";
  EXPECT_EQ(proxy_->outline(), pane_->outlineBrowser());
  EXPECT_EQ(proxy_->biggest(), &biggest());

  pane_->updateWithItem(ScannedFolderRoot::make(scan), false);
  pane_->setRoot(scan, std::make_shared<VolumeState>("/scan"));
  EXPECT_EQ(biggest().displayRoot(), nullptr) << "the list takes the root on the next turn";
  processEventsFor(5);
  EXPECT_EQ(biggest().displayRoot(), scan);
  EXPECT_EQ(biggest().parentWidget(), nullptr) << "segment 0 shows the browser";

  pane_->setSelectedSegment(1);
  EXPECT_EQ(pane_->selectedSegment(), 1);
  EXPECT_EQ(proxy_->activeType(), ActiveControllerType::biggest);
  EXPECT_FALSE(pane_->outlineBrowser()->isVisible());
  ASSERT_EQ(biggest().parentWidget(), pane_->filesContainer());
  EXPECT_TRUE(biggest().isVisible());
  EXPECT_EQ(biggest().displayFiles(), (std::vector<FileSystemItem*>{g, x}));

  pane_->makeActive();
  EXPECT_TRUE(biggest().isFirstResponder());
  EXPECT_EQ(proxy_->getSelectedItems(), std::vector<FileSystemItem*>{g}) << "the first row is selected";
  auto* preview = dynamic_cast<SelectionPreviewPanel*>(biggest().previewVC());
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->view()->isVisible());
  EXPECT_EQ(preview->panel()->items(), std::vector<FileSystemItem*>{g});
  // Climbs from the table through its parents and ends with null when no such scroll area encloses
  // it.
  QWidget* rowsArea = preview->panel()->tableView();
  while (rowsArea && !qobject_cast<NSScrollViewNotScrollable*>(rowsArea)) rowsArea = rowsArea->parentWidget();
  EXPECT_NE(rowsArea, nullptr) << "the information rows sit in an area the wheel does not scroll";

  // Tab goes to the sidebar through the window the pane was given.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  // sendEvent delivers the key straight to the table and returns after it was handled, so the
  // count can be read at once.
  QApplication::sendEvent(biggest().tableView(), &tab);
  EXPECT_EQ(focusWindow_->focusMoves, 1);

  // Another root while the list is shown goes to the list too.
  pane_->setRoot(a, nullptr);
  processEventsFor(5);
  EXPECT_EQ(biggest().displayFiles(), std::vector<FileSystemItem*>{g});

  pane_->setSelectedSegment(0);
  EXPECT_EQ(proxy_->activeType(), ActiveControllerType::outline);
  EXPECT_EQ(biggest().parentWidget(), nullptr);
  EXPECT_TRUE(pane_->outlineBrowser()->isVisible());
}

// The file is a whole number of 4096-byte blocks. A failed ASSERT leaves only this helper, not the
// test that called it.
void writeSizedFile(const std::string& path, int blocks) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.write(QByteArray(blocks * 4096, 'b')) == blocks * 4096);
}

TEST_F(RightPaneBiggestTest, AScanShownInTheSecondSegmentRefreshesTheListLive) {
  TempDir dir;
  // The 120 files are spread over the folders d0 to d6, so f8 lands in d1. No two have the same
  // size, which leaves just one right order for the list.
  for (int blocks = 1; blocks <= 120; ++blocks) {
    dir.makeDir("d" + std::to_string(blocks % 7));
    writeSizedFile(dir.file("d" + std::to_string(blocks % 7) + "/f" + std::to_string(blocks)), blocks);
  }
  // The segment is chosen before the walk starts, because the test is about a list that is on
  // screen while files come in.
  pane_->setSelectedSegment(1);
  CModel model;
  model.setAttachInterval(std::chrono::milliseconds(1));
  FolderSystemItem* root = model.StartWalkWithPath(QByteArray::fromStdString(dir.path()), 0, pane_->biggestVC());
  pane_->biggestVC()->InitScanning(root);
  pane_->updateWithItem(ScannedFolderRoot::make(root), false);
  pane_->setRoot(root, nullptr);

  size_t refreshedRows = 0;
  // Keeps the largest number of rows seen at any model reset, so a later and shorter refresh
  // cannot hide that the list was once full.
  QObject::connect(&biggest().model(), &QAbstractItemModel::modelReset, [&] {
    refreshedRows = std::max(refreshedRows, biggest().displayFiles().size());
  });
  bool ended = false;
  NotificationObserverScope observers;
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
  ASSERT_TRUE(processEventsUntil([&] { return ended; }, 60000));
  // The last refresh may wait for the pool to match its rows' types, which
  // a busy machine can make outlast the scan's end.
  processEventsUntil([&] { return refreshedRows == 100u; });
  EXPECT_EQ(refreshedRows, 100u) << "the shown list refreshed while the scan ran";

  pane_->biggestVC()->StopScanning();
  pane_->setRoot(root, nullptr);
  processEventsFor(5);
  std::vector<int64_t> expected;
  // The list keeps the 100 biggest of the 120 files: from 120 x 4096 = 491520 bytes down to 21 x
  // 4096 = 86016. The 20 smallest are left out.
  for (int blocks = 120; blocks > 20; --blocks) expected.push_back(int64_t{blocks} * 4096);
  EXPECT_EQ(shownSizes(), expected);
}

}  // namespace

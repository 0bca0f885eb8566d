#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include "EventLoop.h"
#include "ScannedSmallTree.h"
#include "ShownMainNib.h"
#include "TempDir.h"
#include "diagram/RadialController.h"
#include "foundation/Geometrics.h"
#include "lists/OutlineFileCellView.h"
#include "runtime/NotificationCenter.h"
#include "scan/FileSystemItem.h"
#include "selected/DoCollectionController.h"
#include "selected/SelectionInfoState.h"
#include "selected/ZVSelectionInfoPresenterImpl.h"
#include "shell/CSTreeController.h"
#include "shell/MainNib.h"
#include "shell/NoScannedVolumeViewController.h"
#include "uikit/AttributedTextField.h"

namespace {

// The whole main window, shown, over a temporary folder.
class CollectingDuringScan : public ::testing::Test {
 protected:
  CollectingDuringScan() {
    shown_.nib->window().resize(1300, 820);
    shown_.show();
  }
  ~CollectingDuringScan() override {
    fastFinish();
    processEventsUntil([this] { return !tree().isProcessing(); });
  }

  MainNib& nib() { return *shown_.nib; }
  CSTreeController& tree() { return *nib().treeController(); }
  DoCollectionController& collection() { return *nib().collection(); }
  QByteArray path(const std::string& relative) { return QByteArray::fromStdString(dir_.file(relative)); }

  // The bar glides to its end in a minute a tick, or at once.
  void slowFinish() {
    CSTreeController::Delays slow;
    slow.finishTickMs = 60000;
    tree().setDelays(slow);
  }
  void fastFinish() {
    CSTreeController::Delays fast;
    fast.finishTickMs = 1;
    tree().setDelays(fast);
  }

  // The folder browser's list that takes the keyboard.
  QAbstractItemView* folderBrowserList() {
    nib().rightPane()->switchList(0);
    for (auto* list : nib().rightPane()->filesContainer()->findChildren<QAbstractItemView*>()) {
      if (list->isVisible() && list->focusPolicy() != Qt::NoFocus) return list;
    }
    return nullptr;
  }
  static QModelIndex rowNamed(QAbstractItemView& list, const QString& name) {
    QAbstractItemModel& rows = *list.model();
    for (int row = 0; row < rows.rowCount(); ++row) {
      if (rows.index(row, 0).data().toString() == name) return rows.index(row, 0);
    }
    return {};
  }
  // The row named `name` in the folder browser, once the list shows it.
  QModelIndex waitForRow(const QString& name) {
    QModelIndex found;
    processEventsUntil([&] {
      QAbstractItemView* list = folderBrowserList();
      found = list ? rowNamed(*list, name) : QModelIndex();
      return found.isValid();
    });
    return found;
  }

  // Return on the row, as the user presses it with the row selected.
  void pressReturnOn(const QString& name) {
    const QModelIndex row = waitForRow(name);
    ASSERT_TRUE(row.isValid()) << name.toStdString();
    QAbstractItemView* list = folderBrowserList();
    list->setFocus();
    list->setCurrentIndex(row);
    QTest::keyClick(list, Qt::Key_Return);
    processEventsFor(50);
  }
  // A click on the row's tick box.
  void clickTickBoxOf(const QString& name) {
    const QModelIndex row = waitForRow(name);
    ASSERT_TRUE(row.isValid()) << name.toStdString();
    QAbstractItemView* list = folderBrowserList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      OutlineFileCellView::accessoryRect(list->visualRect(row)).center());
    processEventsFor(50);
  }

  bool listed(const QByteArray& fullPath) {
    for (const FileSystemItem* item : collection().items()) {
      if (item->getFullPath() == fullPath) return true;
    }
    return false;
  }
  // What the Selected panel's footer shows of the size, number and unit.
  QString footerSizeText() {
    QWidget* left = collection().sizeController()->vc().leftContainerView();
    const auto* value = left->findChild<AttributedTextField*>(QStringLiteral("sizeField"));
    const auto* unit = left->findChild<AttributedTextField*>(QStringLiteral("sizeMetrixField"));
    return value && unit ? value->stringValue() + QLatin1Char(' ') + unit->stringValue() : QString();
  }

  ShownMainNib shown_;
  TempDir dir_;
};

// While the folder on screen is still being scanned (here its bar glides to
// the end), Return collects nothing, as a click on a tick box collects
// nothing; once the scan has ended both collect, and the footer shows the
// row's size.
TEST_F(CollectingDuringScan, ReturnAndTheTickBoxCollectAlike) {
  ASSERT_NO_FATAL_FAILURE(scanSmallTree(nib(), dir_));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&nib().window()));
  slowFinish();
  bool ended = false;
  NotificationObserverScope observers;
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) { ended = true; });
  tree().startAction();
  ASSERT_TRUE(processEventsUntil([&] { return ended; }));
  ASSERT_TRUE(tree().isProcessing()) << "the scan is still finishing";

  ASSERT_NO_FATAL_FAILURE(pressReturnOn(QStringLiteral("docs")));
  EXPECT_FALSE(listed(path("docs"))) << "Return during the scan";
  ASSERT_NO_FATAL_FAILURE(clickTickBoxOf(QStringLiteral("movie.mp4")));
  EXPECT_FALSE(listed(path("movie.mp4"))) << "the tick box during the scan";
  EXPECT_TRUE(collection().items().empty());

  fastFinish();
  ASSERT_TRUE(processEventsUntil([&] { return !tree().isProcessing(); }));
  processEventsFor(50);
  ASSERT_NO_FATAL_FAILURE(pressReturnOn(QStringLiteral("docs")));
  ASSERT_TRUE(listed(path("docs"))) << "Return after the scan";
  ASSERT_NO_FATAL_FAILURE(clickTickBoxOf(QStringLiteral("movie.mp4")));
  EXPECT_TRUE(listed(path("movie.mp4"))) << "the tick box after the scan";
  int64_t total = 0;
  for (const FileSystemItem* item : collection().items()) total += item->gettotalsize();
  EXPECT_EQ(collection().selectionInfo()->selectedSize(), total);
  processEventsFor(50);
  EXPECT_EQ(footerSizeText(), Geometrics::convertToStringFromFileSize(static_cast<quint64>(total)));
}

// A folder listed while the scan still grows it: its total grows once more
// at the end of the walk (a file with two links in it gets its blocks only
// then), and the footer follows, before the walk has ended and after.
TEST_F(CollectingDuringScan, TheFooterFollowsAListedFolderTheScanStillGrows) {
  dir_.makeDir("docs");
  ASSERT_NO_FATAL_FAILURE(writeBlocksFile(dir_.file("docs/a.bin"), 40));
  ASSERT_EQ(::link(dir_.file("docs/a.bin").c_str(), dir_.file("docs/b.bin").c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(writeBlocksFile(dir_.file("docs/c.txt"), 1));
  ASSERT_NO_FATAL_FAILURE(writeBlocksFile(dir_.file("movie.mp4"), 10));
  slowFinish();

  const QByteArray docsPath = path("docs");
  FileSystemItem* docs = nullptr;
  int64_t sizeWhenListed = -1;
  int64_t footerAtWalkEnd = -1;
  int64_t docsAtWalkEnd = -1;
  NotificationObserverScope observers;
  // As soon as the tree holds the folder, it is dropped on the Selected panel.
  observers.observe(QStringLiteral("HLUpdateProgressNotification"), [&](const Notification&) {
    if (docs) return;
    FileSystemItem* found = nib().radialController()->getItemByFilePath(docsPath);
    if (!found) return;
    ASSERT_TRUE(collection().addItemsByFilePaths({docsPath}));
    docs = found;
    sizeWhenListed = docs->gettotalsize();
  });
  observers.observe(QStringLiteral("FinishWalkingVolume"), [&](const Notification&) {
    footerAtWalkEnd = collection().selectionInfo()->selectedSize();
    if (docs) docsAtWalkEnd = docs->gettotalsize();
  });
  tree().doScanFolder(QByteArray::fromStdString(dir_.path()));
  ASSERT_TRUE(processEventsUntil([&] { return footerAtWalkEnd >= 0; }));
  ASSERT_NE(docs, nullptr);
  ASSERT_GT(docsAtWalkEnd, sizeWhenListed) << "the linked file's blocks came at the end of the walk";
  EXPECT_EQ(footerAtWalkEnd, docsAtWalkEnd) << "during the scan";

  fastFinish();
  ASSERT_TRUE(processEventsUntil([&] { return !tree().isProcessing(); }));
  ASSERT_TRUE(listed(docsPath));
  processEventsFor(50);
  EXPECT_EQ(collection().selectionInfo()->selectedSize(), docs->gettotalsize()) << "after the scan";
  EXPECT_EQ(footerSizeText(), Geometrics::convertToStringFromFileSize(static_cast<quint64>(docs->gettotalsize())));
}

}  // namespace

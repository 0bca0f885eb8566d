/*
 * Drives preview controllers against the one panel the process shares: who controls it, which
 * items and titles it is fed, and where its key presses go. Because the panel outlives a single
 * test, the fixture hides it after each one, and the test that needs a process without a panel
 * deletes it first. The main window provider is shared in the same way, so tests that set it clear
 * it again before their window is gone.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "EventLoop.h"
#include "ScanTreeFixture.h"
#include "TempDir.h"
#include "shell/QuickLookController.h"
#include "shell/QuickLookPreviewPanel.h"

namespace {

// A view of the main window that hears the keys the panel passes on.
class KeyRecordingView : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  // Does not call the base class, which would ignore the key and let it travel on to the parent
  // window.
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class QuickLookControllerTest : public ::testing::Test {
 protected:
  QuickLookControllerTest() {
    dir_.writeFile("a.txt", 4);
    dir_.writeFile("b.txt", 4);
    a_ = QUrl::fromLocalFile(dir_.qpath() + "/a.txt");
    b_ = QUrl::fromLocalFile(dir_.qpath() + "/b.txt");
  }
  ~QuickLookControllerTest() override {
    // Existence is asked first, as a test may rightly end without a panel.
    if (QuickLookPreviewPanel::sharedPreviewPanelExists()) QuickLookPreviewPanel::sharedPreviewPanel()->orderOut();
  }

  TempDir dir_;
  QUrl a_;
  QUrl b_;
};

TEST_F(QuickLookControllerTest, ClosingAPanelNeverShownMakesNoPanel) {
  // An earlier test of this program may have made the shared panel: it goes
  // first, so that the close below starts from a process without one.
  if (QuickLookPreviewPanel::sharedPreviewPanelExists()) delete QuickLookPreviewPanel::sharedPreviewPanel();
  ASSERT_FALSE(QuickLookPreviewPanel::sharedPreviewPanelExists());
  QuickLookController controller;
  controller.closePreviewPanel();
  EXPECT_FALSE(QuickLookController::isVisible());
  // Checked last, so it also covers isVisible(): neither closing nor asking may create the panel.
  EXPECT_FALSE(QuickLookPreviewPanel::sharedPreviewPanelExists());
}

TEST_F(QuickLookControllerTest, TheControllerThatShowsThePanelFeedsIt) {
  QuickLookController controller;
  controller.setPreviewItems({a_, b_});
  controller.showPreviewPanel();
  QuickLookPreviewPanel* panel = QuickLookPreviewPanel::sharedPreviewPanel();
  EXPECT_TRUE(QuickLookController::isVisible());
  EXPECT_EQ(panel->currentController(), &controller);
  EXPECT_EQ(controller.previewPanel(), panel);
  EXPECT_EQ(controller.numberOfPreviewItemsInPreviewPanel(*panel), 2);
  EXPECT_EQ(controller.previewItemAtIndex(*panel, 1), b_);
  // With two items the valid indexes are 0 and 1; either side of that range gives an empty
  // optional, not the nearest item.
  EXPECT_FALSE(controller.previewItemAtIndex(*panel, 2).has_value()) << "past the end";
  EXPECT_FALSE(controller.previewItemAtIndex(*panel, -1).has_value());
  EXPECT_EQ(panel->currentPreviewItem(), a_);

  controller.setPreviewItem(b_);
  EXPECT_EQ(panel->currentPreviewItem(), b_) << "the panel follows the new items";

  // Another controller takes over; the first one gives the panel up.
  QuickLookController other;
  // Showing is what transfers control. The first controller then reports no panel and a count of
  // 0, although it still holds b_.
  other.showPreviewPanel();
  EXPECT_EQ(panel->currentController(), &other);
  EXPECT_EQ(controller.previewPanel(), nullptr);
  EXPECT_EQ(controller.numberOfPreviewItemsInPreviewPanel(*panel), 0) << "not the controlled panel";
  other.closePreviewPanel();
  EXPECT_FALSE(QuickLookController::isVisible());
}

TEST_F(QuickLookControllerTest, KeysInThePanelGoToTheFocusedViewOfTheMainWindow) {
  QWidget window;
  auto* view = new KeyRecordingView;
  view->setParent(&window);
  view->setFocusPolicy(Qt::StrongFocus);
  window.show();
  // Makes the view the window's focus widget, which Qt records even if the window never becomes
  // active on the test's display.
  view->setFocus();
  QuickLookController::setMainWindowProvider([&] { return &window; });

  QuickLookController controller;
  controller.setPreviewItems({a_});
  controller.showPreviewPanel();
  QuickLookPreviewPanel* panel = QuickLookPreviewPanel::sharedPreviewPanel();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // Delivered synchronously, so the recorded keys can be checked at once without running the event
  // loop.
  QCoreApplication::sendEvent(panel, &down);
  EXPECT_EQ(view->keys, std::vector<int>{Qt::Key_Down});
  EXPECT_TRUE(panel->isVisible());
  // Carries a mouse type but is no QMouseEvent, so the controller has to turn it down by its type
  // alone.
  QEvent other(QEvent::MouseButtonPress);
  EXPECT_FALSE(controller.previewPanelHandleEvent(*panel, &other));
  // The provider holds a reference to the local window and would dangle after this test returns.
  QuickLookController::setMainWindowProvider(nullptr);
}

TEST_F(QuickLookControllerTest, ThePanelOpensOverTheMainWindowAndEscapeOrSpaceCloseIt) {
  QWidget window;
  auto* view = new KeyRecordingView;
  view->setParent(&window);
  view->setFocusPolicy(Qt::StrongFocus);
  // Placed away from the screen's origin so that a default position is unlikely to pass as
  // centred. Without window decorations the centre is (1149, 649), as QRect rounds down.
  window.setGeometry(700, 300, 900, 700);
  window.show();
  view->setFocus();
  QuickLookController::setMainWindowProvider([&] { return &window; });
  QuickLookController controller;
  controller.setPreviewItems({a_});
  // The second pass also proves that a panel closed by Escape can be shown again, centred as
  // before.
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Space}) {
    controller.showPreviewPanel();
    QuickLookPreviewPanel* panel = QuickLookPreviewPanel::sharedPreviewPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->frameGeometry().center(), window.frameGeometry().center()) << "centred over the window";
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &press);
    EXPECT_FALSE(panel->isVisible()) << key;
  }
  EXPECT_TRUE(view->keys.empty()) << "the panel's own keys stay with it";
  QuickLookController::setMainWindowProvider(nullptr);
}

TEST_F(QuickLookControllerTest, TheTransitionPictureIsTheItemsIcon) {
  QuickLookController controller;
  controller.showPreviewPanel();
  QuickLookPreviewPanel* panel = QuickLookPreviewPanel::sharedPreviewPanel();
  EXPECT_FALSE(controller.transitionImageForPreviewItem(*panel, a_).isNull());
  // Only the address kind differs: a_ is a file on disk, while a web address has no file icon and
  // gives a null image.
  EXPECT_TRUE(controller.transitionImageForPreviewItem(*panel, QUrl("https://example.invalid/x")).isNull());
}

TEST_F(QuickLookControllerTest, TreeItemsComeBeforePathsAndCloudItemsAreNotLoaded) {
  TreeFixture tree;
  FolderSystemItem* root = tree.root("/scan");
  FileSystemItem* local = tree.file(root, "clip.mov", 10);
  auto* cloud = FileSystemItem::initWithPathSize(tree.arena, "notes.zip", root, 10, 0, false, true);
  FileSystemItem* m2ts = tree.file(root, "film.m2ts", 10);

  QuickLookController controller;
  // Tree items keep their given order and the plain path follows them, so the indexes below are 0
  // to 2 for the tree and 3 for the path.
  controller.setFileItems({local, cloud, m2ts}, {QStringLiteral("/elsewhere/x.txt")});
  controller.showPreviewPanel();
  QuickLookPreviewPanel* panel = QuickLookPreviewPanel::sharedPreviewPanel();
  ASSERT_EQ(controller.numberOfPreviewItemsInPreviewPanel(*panel), 4);
  const std::vector<QUrl> expected = {
      QUrl::fromLocalFile("/scan/clip.mov"), QUrl::fromLocalFile("/scan/notes.zip"),
      QUrl::fromLocalFile("/scan/film.m2ts"), QUrl::fromLocalFile("/elsewhere/x.txt")};
  // The list keeps a URL even for items that cannot be previewed. For those, previewItemAtIndex()
  // returns nothing though the index is in range, and the title carries the reason; callers cannot
  // take an empty result as the end of the list.
  EXPECT_EQ(controller.items(), expected);
  EXPECT_EQ(controller.previewItemAtIndex(*panel, 0), expected[0]);
  EXPECT_FALSE(controller.previewItemAtIndex(*panel, 1).has_value());
  EXPECT_EQ(controller.previewItemTitleAtIndex(*panel, 1),
            QStringLiteral("notes.zip. The preview cannot be shown because the file is stored in the cloud"));
  EXPECT_FALSE(controller.previewItemAtIndex(*panel, 2).has_value());
  EXPECT_EQ(controller.previewItemTitleAtIndex(*panel, 2),
            QStringLiteral("Preview for m2ts file format is not supported"));
  EXPECT_EQ(controller.previewItemTitleAtIndex(*panel, 3), QStringLiteral("x.txt"));
  // An item without a preview can still be selected, and the panel then shows its explanation as
  // the title.
  panel->setCurrentPreviewItemIndex(1);
  EXPECT_EQ(panel->currentTitle(), controller.previewItemTitleAtIndex(*panel, 1));

  // Emptied while the panel is open, then refilled with a single path: the panel has to follow
  // both changes without being shown again.
  controller.setFileItems({}, {});
  EXPECT_EQ(controller.numberOfPreviewItemsInPreviewPanel(*panel), 0);
  controller.setFileItemByPath(a_.toLocalFile());
  EXPECT_EQ(panel->currentPreviewItem(), a_);
  EXPECT_EQ(panel->currentTitle(), QStringLiteral("a.txt"));
}

}  // namespace

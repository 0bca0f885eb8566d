/*
 * Tests which presses in the main window stay with the view under them and which, once dragged,
 * ask the window system to move the window. The fixture opens the real window while a double
 * records the move requests, and a test compares their count before and after a gesture. Events
 * sent straight to a view show whether the press is accepted; pressMoveAndRelease works on the
 * window's handle, in window coordinates, for clicks and drags on the background. The last two
 * tests check the splitter grip: where it is caught, that it paints something, and that holding it
 * puts the diagram into live resizing.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableWidget>

#include "EventLoop.h"
#include "ShownMainNib.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "appstyle/StyledLineLabel.h"
#include "desktop/DistributedNotificationCenter.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "selected/SelectedPanelView.h"
#include "settings/UserDefaults.h"
#include "shell/AppMainWindow.h"
#include "shell/BottomBarBackgroundView.h"
#include "shell/MainNib.h"
#include "shell/MainWindowContent.h"
#include "shell/MainWindowContentView.h"
#include "shell/MainWindowLayout.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/ResizePanelView.h"
#include "shell/RightPanelBackgroundView.h"
#include "shell/StartScanningInLaunchedAppManager.h"
#include "shell/VolumesTableView.h"
#include "uikit/AttributedTextField.h"
#include "uikit/CustomControlButton.h"
#include "uikit/WindowSystemMovesDouble.h"

namespace {

// Counts the presses that reach a view.
class PressCounter : public QObject {
 public:
  int presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) ++presses;
    // Returning false lets the event go on to the view, so counting does not change what the
    // window does with it.
    return false;
  }
};

// The real main window, shown and movable by its background as the
// application makes it.
class WindowPresses : public ::testing::Test {
 protected:
  WindowPresses() {
    shown_.show();
    // At its default size, as on a usual screen (the test screen is small).
    nib_->window().resize(MainWindowLayout::defaultSize());
    processEventsFor(10);
    // A press that no view below takes climbs from parent to parent and arrives at the content
    // view, so this is where presses on the background are counted.
    nib_->contentView().installEventFilter(&background_);
  }

  // A left press at `point` of `view`, delivered as the window system
  // delivers it; answers whether some view took it. The button comes up
  // off the view, so no button is clicked.
  static bool press(QWidget& view, QPoint point) {
    QMouseEvent event(QEvent::MouseButtonPress, point, view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Qt offers an ignored mouse press to the view's parents in turn, so the accepted flag read
    // afterwards covers the whole climb, not this view alone.
    QApplication::sendEvent(&view, &event);
    const bool accepted = event.isAccepted();
    const QPoint away(-20, -20);
    QMouseEvent release(QEvent::MouseButtonRelease, away, view.mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
    return accepted;
  }

  // The total since the fixture was built; it is not reset between the cases of a test, so loops
  // compare it with a value taken before each gesture.
  int moves() const { return movesScope_.moves->moveCount(); }

  // Members are built in this order and destroyed in reverse: the double is in place before the
  // window exists and outlasts it, and background_ outlives the view it filters. nib_ refers into
  // shown_ and so has to come after it.
  WindowSystemMovesScope movesScope_;
  PressCounter background_;
  ShownMainNib shown_;
  std::unique_ptr<MainNib>& nib_ = shown_.nib;
};

TEST_F(WindowPresses, ViewsThatHandleTheMouseKeepTheirPresses) {
  MainWindowContent& content = nib_->mainContent();
  VolumesTableView& sidebar = *content.sidebarTable();
  // Without a row the first row's rectangle would be empty and its centre would name no row.
  ASSERT_GT(sidebar.rowCount(), 0);
  const QRect firstRow = sidebar.visualRect(sidebar.model()->index(0, 0));
  const QWidget* rows = sidebar.viewport();
  QAbstractButton* closeButton = nib_->window().buttons().at(NSWindowButton::closeButton);
  struct Case {
    const char* name;
    QWidget* view;
    QPoint point;
  };
  // In two cases the view has nothing under the pointer, the diagram's corner and the sidebar
  // below its rows; the press has to stop there all the same.
  const Case cases[] = {
      {"the diagram's centre", content.radialView(), content.radialView()->rect().center()},
      {"the diagram's corner, off the rings", content.radialView(), QPoint(2, 2)},
      {"a sidebar row", sidebar.viewport(), firstRow.center()},
      {"the sidebar below its rows", sidebar.viewport(), QPoint(20, rows->height() - 2)},
      {"the splitter grip", content.resizeGrip(), content.resizeGrip()->rect().center()},
      {"a title-bar button", closeButton, closeButton->rect().center()},
  };
  for (const Case& c : cases) {
    const int movesBefore = moves();
    const int reachedBefore = background_.presses;
    // Acceptance alone would not prove that this view kept the press, because a parent could have
    // taken it; the unchanged move count and background count rule that out.
    EXPECT_TRUE(press(*c.view, c.point)) << c.name;
    EXPECT_EQ(moves(), movesBefore) << c.name << " must not move the window";
    EXPECT_EQ(background_.presses, reachedBefore) << c.name << "'s press reached the window's background";
  }
}

TEST_F(WindowPresses, TheOverviewsFrameKeepsItsPressesAndADoubleClickThereScans) {
  OverviewVolumeViewController& overview = *nib_->rightPane()->overviewPanel();
  ASSERT_TRUE(overview.isVisible()) << "an entry not scanned shows its overview at launch";
  int scans = 0;
  overview.setScanAction([&scans] { ++scans; });
  QWidget& frame = *overview.volumeInfoContainer();
  QWidget& name = *overview.topItemNameLabel();
  struct Case {
    const char* name;
    QWidget* view;
    QPoint point;
  };
  // The frame's corner lies in its padding, off every label; the name's
  // label passes its presses up to the frame.
  const Case cases[] = {
      {"the frame's padding", &frame, QPoint(6, 6)},
      {"the entry's name", &name, name.rect().center()},
  };
  // Each case's clicks come well after the last case's, so each starts a
  // series of its own.
  quint64 time = 100000;
  for (const Case& c : cases) {
    const int movesBefore = moves();
    const int scansBefore = scans;
    const QPoint global = c.view->mapToGlobal(c.point);
    QMouseEvent first(QEvent::MouseButtonPress, c.point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The times are set by hand so that the result does not depend on how fast the test runs:
    // 100000, 100150 and 100200 for the first case, 200000, 200150 and 200200 for the second.
    first.setTimestamp(time);
    QApplication::sendEvent(c.view, &first);
    EXPECT_TRUE(first.isAccepted()) << c.name;
    // The window system turns the second press of a double click into this.
    QMouseEvent second(QEvent::MouseButtonDblClick, c.point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    second.setTimestamp(time + 150);
    QApplication::sendEvent(c.view, &second);
    EXPECT_TRUE(second.isAccepted()) << c.name;
    QMouseEvent release(QEvent::MouseButtonRelease, c.point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    release.setTimestamp(time + 200);
    QApplication::sendEvent(c.view, &release);
    EXPECT_EQ(moves(), movesBefore) << c.name << " must not move the window";
    // Exactly one scan for each case, so neither the first press nor the release may ask for
    // another.
    EXPECT_EQ(scans, scansBefore + 1) << "a double click on " << c.name << " scans";
    time += 100000;
  }

  // Below the frame the panel is background: dragging it moves the window.
  const QPoint below(overview.width() / 2, overview.height() - 2);
  // A child at this point could take the press itself, and the drag would then say nothing about
  // the panel's background.
  ASSERT_EQ(overview.childAt(below), nullptr);
  const int movesBefore = moves();
  // The drag goes upwards because the point lies two pixels above the panel's lower edge, so the
  // pointer stays over the panel.
  pressMoveAndRelease(nib_->window().windowHandle(), overview.mapTo(&nib_->window(), below),
                      QPoint(0, -startDragDistance()));
  EXPECT_EQ(moves(), movesBefore + 1);
}

TEST_F(WindowPresses, TheWindowsBackgroundMovesItWhenDraggedAndAQuickClickThereMovesNothing) {
  AppMainWindow& window = nib_->window();
  MainWindowContent& content = nib_->mainContent();
  const auto inWindow = [&window](const QWidget* view, QPoint point) { return view->mapTo(&window, point); };
  const QMenuBar* menuBar = window.mainMenuBar();
  const QWidget* reviewButton = nib_->selectedPanel()->mainActionButton();
  const QWidget* bottomBar = content.findChild<BottomBarBackgroundView*>();
  const QWidget* panel = content.rightPaneContainer();
  const QWidget* diagram = content.radialView();
  ASSERT_TRUE(menuBar && reviewButton && bottomBar && panel);
  struct Spot {
    const char* name;
    QPoint at;
  };
  // Some points lie outside the view they are measured from, such as 40 pixels past the menu bar's
  // right end or half a title row above the diagram's top; mapTo turns these into window
  // coordinates just as well.
  const Spot spots[] = {
      {"the empty end of the menu bar", inWindow(menuBar, QPoint(menuBar->width() + 40, menuBar->height() / 2))},
      {"the bottom bar beside Review & Remove",
       inWindow(reviewButton, QPoint(reviewButton->width() + 24, reviewButton->height() / 2))},
      {"the bottom bar's left margin, beside the progress field", inWindow(bottomBar, QPoint(8, bottomBar->height() / 2))},
      {"the strip along the top of the bar under the diagram", inWindow(bottomBar, QPoint(bottomBar->width() / 2, 3))},
      {"the panel's header", inWindow(panel, QPoint(panel->width() - 12, 30))},
      {"the title row above the diagram", inWindow(diagram, QPoint(diagram->width() / 2, -MainWindowContent::kTitleRowHeight / 2))},
  };
  // The sideways part alone equals the drag distance and the 2 pixels down add to it, so the
  // gesture counts as a drag.
  const QPoint beyond(startDragDistance(), 2);
  for (const Spot& spot : spots) {
    QWidget* under = window.childAt(spot.at);
    ASSERT_NE(under, nullptr) << spot.name;
    // A button would keep the press for itself, so the spot would not be background.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(under), nullptr) << spot.name << " is a button";
    const int before = moves();
    // A quick click, as a touchpad tap sends it.
    pressMoveAndRelease(window.windowHandle(), spot.at, QPoint());
    EXPECT_EQ(moves(), before) << "a click on " << spot.name << " moved the window";
    pressMoveAndRelease(window.windowHandle(), spot.at, beyond);
    EXPECT_EQ(moves(), before + 1) << "a drag of " << spot.name;
    // The expectation above does not stop the test when it fails, and back() must not be called on
    // an empty list of requests.
    if (moves() > before) {
      EXPECT_EQ(movesScope_.moves->requests.back().window, &window) << spot.name;
    }
  }
}

// At the least size the menu bar has no room for every title: its overflow
// button shows at its right end, and the bar itself spans the room between
// its last title and that button.
TEST_F(WindowPresses, TheMenuBarsRoomBesideItsOverflowButtonMovesTheWindowWhenDragged) {
  AppMainWindow& window = nib_->window();
  window.resize(MainWindowLayout::minimumSize());
  // The menu bar needs its new layout before the overflow button and the title positions are read.
  processEventsFor(10);
  QMenuBar* menuBar = window.mainMenuBar();
  ASSERT_NE(menuBar, nullptr);
  // This is the object name Qt gives to the menu bar's own extension button.
  const auto* overflow = menuBar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_TRUE(overflow && overflow->isVisible()) << "the overflow button shows at the least size";
  // The titles the bar shows lie before the button; the others lie past it.
  int titlesEnd = 0;
  for (QAction* action : menuBar->actions()) {
    const QRect title = menuBar->actionGeometry(action);
    // With the button's left edge at 300 and titles ending at 80, 180, 260 and 340, titlesEnd
    // becomes 260 and the point pressed below lies at x = 280.
    if (title.right() < overflow->geometry().left()) titlesEnd = std::max(titlesEnd, title.right());
  }
  // The margin of 4 pixels keeps the midpoint clear of both the last title and the button.
  ASSERT_LT(titlesEnd + 4, overflow->geometry().left()) << "no room between the titles and the overflow button";
  const QPoint inBar((titlesEnd + overflow->geometry().left()) / 2, menuBar->height() / 2);
  const QPoint at = menuBar->mapTo(&window, inBar);
  ASSERT_EQ(window.childAt(at), menuBar);

  pressMoveAndRelease(window.windowHandle(), at, QPoint());
  // Plain counts serve here because each test gets a fixture of its own and nothing was dragged
  // before.
  EXPECT_EQ(moves(), 0) << "a click moved the window";
  pressMoveAndRelease(window.windowHandle(), at, QPoint(startDragDistance(), 2));
  EXPECT_EQ(moves(), 1) << "a drag did not move the window";
  if (moves() == 1) {
    EXPECT_EQ(movesScope_.moves->requests.back().window, &window);
  }
}

TEST_F(WindowPresses, TheSplitterGripIsSeenAndCaughtAFewPixelsEitherSideOfThePanelsEdge) {
  MainWindowContent& content = nib_->mainContent();
  ResizePanelView* grip = content.resizeGrip();
  const QRect panel = content.sidePanel()->geometry();
  const int middle = panel.top() + panel.height() / 2;
  for (int offset : {-5, -3, -1, 0, 1, 3, 5}) {
    // The panel's geometry is in its parent's coordinates and is used here as the content's, so
    // the two have to share an origin.
    const QPoint point(panel.left() + offset, middle);
    // childAt answers with the topmost child, so the grip has to lie above the panel and span at
    // least the 11 pixels from -5 to 5.
    EXPECT_EQ(content.childAt(point), grip) << "offset " << offset;
  }
  EXPECT_NE(content.childAt(QPoint(panel.left() - 20, middle)), grip);

  // The grip draws a handle where the pointer finds it.
  QImage image(grip->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Without the DrawWindowBackground flag the grip's background stays out of the image, so an
  // opaque pixel in the middle can only come from what is painted as the handle.
  grip->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  const QPoint handle = image.rect().center();
  EXPECT_GT(qAlpha(image.pixel(handle)), 0) << "the grip is invisible";
}

TEST_F(WindowPresses, DraggingTheSplitterHidesTheDiagramsMarksUntilRelease) {
  ResizePanelView* grip = nib_->mainContent().resizeGrip();
  const std::shared_ptr<RadialController>& diagram = nib_->radialController();
  const QPointF at = QRectF(grip->rect()).center();
  // No move is sent between press and release: holding the grip is enough to start live resizing,
  // and letting go ends it.
  QMouseEvent press(QEvent::MouseButtonPress, at, grip->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(grip, &press);
  EXPECT_TRUE(diagram->isLiveResizing());
  QMouseEvent release(QEvent::MouseButtonRelease, at, grip->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(grip, &release);
  EXPECT_FALSE(diagram->isLiveResizing());
}

}  // namespace

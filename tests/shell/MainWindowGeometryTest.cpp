/*
 * Checks the main window's layout by showing the real window, resizing it and measuring its
 * widgets. The fixture shows a fresh window for each test; a test then calls resizeTo, which also
 * lets the event loop run, before it reads any geometry. Rectangles of widgets with different
 * parents are brought into window coordinates by inWindow so that they can be compared. The menu
 * bar test measures pixels instead, using the luminance and contrast helpers on a grabbed image.
 * Within a test the same window goes through several sizes, so state left by one size carries into
 * the next.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "EventLoop.h"
#include "ShownMainNib.h"
#include "ShownToolTip.h"
#include "appstyle/PMProgressIndicator.h"
#include "appstyle/QMProgressIndicator.h"
#include "appstyle/StyledLineLabel.h"
#include "diagram/RadialView.h"
#include "lists/ListMetrics.h"
#include "settings/UserDefaults.h"
#include "shell/CSTreeControllerLocalizable.h"
#include "shell/ElidedLabel.h"
#include "shell/MainWindowContent.h"
#include "shell/MainWindowLayout.h"
#include "shell/NoScannedVolumeViewController.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/ResizePanelView.h"
#include "shell/RightPanelBackgroundView.h"
#include "uikit/AttributedTextField.h"

namespace {

// The rectangle of `widget` in the window's coordinates.
QRect inWindow(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint()), widget->size()); }

// The relative luminance of a colour, as contrast ratios are reckoned.
double luminance(QRgb pixel) {
  // Undoes the gamma curve of one channel. Channels up to 10 (10 / 255 = 0.0392) take the straight
  // part near black, and 11 and above take the power curve.
  const auto linear = [](int channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1, the range textContrast starts
  // from.
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

// The contrast of the brightest pixel of `area` in `image` against the
// darkest: what text drawn light on a dark bar has against the bar.
double textContrast(const QImage& image, const QRect& area) {
  // Both start at the opposite end of the range so that the first pixel replaces them. An empty
  // area leaves them as they are and gives 0.05 / 1.05, about 0.05, which fails any sensible
  // floor; white on black gives 1.05 / 0.05 = 21. The area must lie inside the image.
  double lightest = 0;
  double darkest = 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const double value = luminance(image.pixel(x, y));
      lightest = std::max(lightest, value);
      darkest = std::min(darkest, value);
    }
  }
  return (lightest + 0.05) / (darkest + 0.05);
}

class MainWindowGeometry : public ::testing::Test {
 protected:
  void SetUp() override { shown_.show(); }
  AppMainWindow& window() { return shown_.nib->window(); }
  MainWindowContent& content() { return *window().findChild<MainWindowContent*>(); }
  void resizeTo(QSize size) {
    // A resize is held to the widget's minimum size, so that is lowered first to let the window
    // take exactly the size asked for. The events processed afterwards let pending layout work
    // finish before anything is measured.
    window().setMinimumSize(1, 1);
    window().resize(size);
    processEventsFor(20);
  }
  // Nothing lies under anything else and nothing reaches past the window.
  void expectSharedWithoutOverlap() {
    // The three parts are expected from left to right: sidebar, diagram, panel. The checks below
    // compare neighbours only, which is enough for that order.
    const QRect sidebar = inWindow(content().sidebar());
    const QRect diagram = inWindow(content().radialView());
    const QRect panel = inWindow(content().sidePanel());
    const int width = window().width();
    EXPECT_EQ(panel.right(), inWindow(&content()).right())
        << "the panel ends at the window's edge " << inWindow(&content()).x() << " " << content().width();
    // QRect::right() is the last column inside the rectangle, so in a window 1920 wide the panel
    // may end at 1919 at most.
    EXPECT_LE(panel.right(), width - 1);
    EXPECT_LE(sidebar.right(), diagram.left());
    EXPECT_LE(diagram.right(), panel.left());
    EXPECT_GE(diagram.width(), MainWindowLayout::kDiagramMinimumWidth);
    EXPECT_GE(panel.width(), ListMetrics::paneMinimumWidth());
  }

  ShownMainNib shown_;
};

TEST_F(MainWindowGeometry, AtTheDefaultAndTheLeastSizeThePanelHoldsAListAndThePreviewAndNothingOverlaps) {
  // The window shrinks from the default to the least size and then grows, so the layout has to
  // work in both directions.
  for (const QSize size : {MainWindowLayout::defaultSize(), MainWindowLayout::minimumSize(), QSize(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    resizeTo(size);
    expectSharedWithoutOverlap();
  }
}

TEST_F(MainWindowGeometry, AtTheDefaultSizeThePaneHoldsTwoWholeFolderColumns) {
  resizeTo(MainWindowLayout::defaultSize());
  EXPECT_GE(content().rightPaneContainer()->width(), 2 * ListMetrics::columnWidth());
}

TEST_F(MainWindowGeometry, AtTheLeastSizeTheMenuBarsOverflowButtonReadsLikeTheMenuTitles) {
  resizeTo(MainWindowLayout::minimumSize());
  QMenuBar* menuBar = window().mainMenuBar();
  ASSERT_NE(menuBar, nullptr);
  // Qt creates this button itself and the menu bar has no accessor for it, so it is looked up by
  // the object name Qt gives it.
  auto* overflow = menuBar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  ASSERT_TRUE(overflow->isVisible()) << "the least size leaves menus behind the overflow button";
  const QImage shot = window().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const double scale = shot.devicePixelRatio();
  // Maps a widget's rectangle to pixels of the grabbed image, which is larger than the window by
  // the device pixel ratio. At a ratio of 2, a 30x20 rectangle at (10, 4) becomes 60x40 at (20,
  // 8). The local inWindow hides the helper function of that name.
  const auto inShot = [&](const QWidget* widget, const QRect& rect) {
    const QRect inWindow(widget->mapTo(&window(), rect.topLeft()), rect.size());
    return QRect((QRectF(inWindow).topLeft() * scale).toPoint(), (QSizeF(inWindow.size()) * scale).toSize());
  };
  const double overflowContrast = textContrast(shot, inShot(overflow, overflow->rect()));
  const double titleContrast = textContrast(shot, inShot(menuBar, menuBar->actionGeometry(menuBar->actions().first())));
  // Two floors apply together. With titles at 10:1 the button needs 6:1 from the relative check;
  // with titles below 5:1 the fixed 3:1 is the stricter one.
  EXPECT_GE(overflowContrast, 3.0) << "the title beside it stands at " << titleContrast << ":1";
  EXPECT_GE(overflowContrast, titleContrast * 0.6) << "the titles stand at " << titleContrast << ":1";
}

// No walk runs: the bar under the diagram shows no progress box, and the
// text beside it shows whole or shortened, with the whole text as its tool
// tip, inside the bar and clear of the buttons.
TEST_F(MainWindowGeometry, TheBottomBarsTextShowsWholeOrShortenedWithItsToolTipAndNoIdleProgressBox) {
  const QString text = QStringLiteral("12 folders could not be read");
  QLabel* status = content().status();
  ASSERT_NE(status, nullptr);
  content().status()->setText(text);
  for (const QSize size : {MainWindowLayout::defaultSize(), QSize(1100, 720), MainWindowLayout::minimumSize()}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    resizeTo(size);
    EXPECT_FALSE(content().progress()->isVisible()) << "a progress box shows while no walk runs";
    const QString shown = status->text();
    const int needed = status->fontMetrics().horizontalAdvance(shown);
    // Measures the text the label really holds, shortened or not, so a label that shortened too
    // little still fails here.
    EXPECT_LE(needed, status->contentsRect().width()) << "'" << shown.toStdString() << "' is cut";
    if (shown == text) {
      EXPECT_TRUE(status->toolTip().isEmpty());
    } else {
      // U+2026 is the single ellipsis character, not three dots. Only a shortened text needs the
      // tool tip, which has to give back the whole of it.
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
      EXPECT_EQ(shownToolTip(status->toolTip()), text);
    }
    const QRect label = inWindow(status);
    EXPECT_TRUE(inWindow(status->parentWidget()).contains(label));
    EXPECT_FALSE(label.intersects(inWindow(content().supportBtnsContainer())));
  }
}

// While a walk runs, its count of progress updates shows whole with the
// spinner, a progress bar and the support buttons, at every size down to the
// least: in their row where it holds them, on a line of its own above where
// it does not; nothing lies over anything else or outside the bar.
TEST_F(MainWindowGeometry, AWalksCountShowsWholeBesideItsProgressAtEverySize) {
  // The largest count stands in for the longest text the row has to hold.
  const QString text = CSTreeControllerLocalizable::progressUpdatesCount(MainWindowContent::kLargestProgressCount);
  ElidedLabel* status = content().status();
  content().spinner()->setHidden(false);
  content().progress()->setHidden(false);
  status->setText(text);
  // The default size comes again after the least one, to check that the bar recovers from the
  // arrangement it took when narrow.
  for (const QSize size : {MainWindowLayout::defaultSize(), QSize(1100, 720), MainWindowLayout::minimumSize(),
                           MainWindowLayout::defaultSize()}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    resizeTo(size);
    EXPECT_EQ(status->text(), text) << "the count is cut";
    EXPECT_LE(status->fontMetrics().horizontalAdvance(text), status->contentsRect().width());
    EXPECT_GE(content().progress()->width(), MainWindowContent::kProgressBarLeastWidth);
    const QRect bar = inWindow(status->parentWidget());
    const QList<QRect> parts = {inWindow(status), inWindow(content().spinner()), inWindow(content().progress()),
                                inWindow(content().supportBtnsContainer())};
    // The inner loop starts after the outer index, so the four parts give six pairs, each tested
    // once. In the failure messages 0 is the count, 1 the spinner, 2 the progress bar and 3 the
    // support buttons.
    for (qsizetype one = 0; one < parts.size(); ++one) {
      EXPECT_TRUE(bar.contains(parts[one])) << "part " << one << " reaches out of the bar";
      for (qsizetype other = one + 1; other < parts.size(); ++other) {
        EXPECT_FALSE(parts[one].intersects(parts[other])) << "parts " << one << " and " << other << " overlap";
      }
    }
    EXPECT_GE(content().radialView()->height(), 300) << "the diagram gave its room to the bar";
  }
}

// An entry not scanned shows its overview at launch. However short the
// window, each of its rows keeps its text's height below the one before,
// the hint under the frame shows whole inside the pane, and the picture
// above gives way instead.
TEST_F(MainWindowGeometry, TheOverviewsRowsAndHintKeepTheirHeightAndThePictureGivesWay) {
  NoScannedVolumeViewController& pane = *shown_.nib->rightPane();
  OverviewVolumeViewController& overview = *pane.overviewPanel();
  const QSize least = MainWindowLayout::minimumSize();
  for (const QSize size : {MainWindowLayout::defaultSize(), QSize(1100, 720), QSize(1100, 600),
                           QSize(least.width(), 600), least}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    resizeTo(size);
    ASSERT_TRUE(overview.isVisible());
    const QRect paneRect = inWindow(pane.view());
    // Holds the lowest line used so far. It starts at the name label above the rows, so the first
    // visible row is checked against that label.
    int rowsEnd = inWindow(overview.topItemNameLabel()).bottom();
    int shownRows = 0;
    for (qsizetype row = 0; row < overview.pLabels().size(); ++row) {
      // Hidden rows are passed over and leave rowsEnd alone, so the next visible row is compared
      // with the last visible one.
      if (!overview.pLabels()[row]->isVisible()) continue;
      ++shownRows;
      int rowEnd = rowsEnd;
      // The two labels of a row stand side by side, so both are compared with the end of the
      // previous row, not with each other. If that row ended at 100 and these end at 120 and 134,
      // the next row must start below 134. The index is shared, so vLabels must have an entry for
      // each pLabels row.
      for (AttributedTextField* label : {overview.pLabels()[row], overview.vLabels()[row]}) {
        const QRect rect = inWindow(label);
        EXPECT_GE(rect.height(), label->naturalSize().height()) << "row " << row << " is squeezed";
        EXPECT_GT(rect.top(), rowsEnd) << "row " << row << " overlaps the line above";
        rowEnd = std::max(rowEnd, rect.bottom());
      }
      rowsEnd = rowEnd;
    }
    // With no visible row the loop above would have checked nothing and passed.
    ASSERT_GT(shownRows, 0);
    const QRect frame = inWindow(overview.volumeInfoContainer());
    EXPECT_LE(rowsEnd, frame.bottom()) << "the rows reach past their frame";
    const AttributedTextField& hint = *overview.infoLabel();
    const QRect hintRect = inWindow(&hint);
    // The height the hint needs depends on how its text wraps, so it is asked for at the width the
    // hint has now.
    EXPECT_GE(hintRect.height(), hint.heightForWidth(hint.width())) << "the hint is cut";
    EXPECT_GT(hintRect.top(), frame.bottom());
    EXPECT_LE(hintRect.bottom(), paneRect.bottom() - OverviewVolumeViewController::kBottomMargin)
        << "the hint's descenders reach the pane's bottom edge";
    const QWidget& picture = *pane.digramBackgroundImgView();
    // A picture that is hidden or has no height has given way completely, so there is nothing to
    // compare.
    if (picture.isVisible() && picture.height() > 0) {
      EXPECT_LT(inWindow(&picture).bottom(), frame.top()) << "the picture lies over the overview";
    }
  }
}

TEST_F(MainWindowGeometry, APanelWidenedInALargeWindowFitsTheWindowItShrinksTo) {
  resizeTo(QSize(1920, 1080));
  ResizePanelView* grip = content().resizeGrip();
  grip->beginResize(1000, window().width());
  // The drag runs far to the left, which widens the panel on the right. The width expected below
  // is the maximum for a 1920 wide window, not the distance dragged.
  grip->dragTo(0);
  grip->endResize();
  processEventsFor(20);
  EXPECT_EQ(content().sidePanel()->width(), MainWindowLayout::panelMaximumWidth(1920));

  resizeTo(MainWindowLayout::defaultSize());
  expectSharedWithoutOverlap();
  // The limit depends on the window's width, so the panel widened at 1920 must come down to the
  // limit for the default width, and at the least size to its minimum.
  EXPECT_LE(content().sidePanel()->width(), MainWindowLayout::panelMaximumWidth(MainWindowLayout::kDefaultWidth));
  resizeTo(MainWindowLayout::minimumSize());
  expectSharedWithoutOverlap();
  EXPECT_EQ(content().sidePanel()->width(), MainWindowLayout::panelMinimumWidth());
  // Back in the large window the panel is as wide as the user made it.
  resizeTo(QSize(1920, 1080));
  EXPECT_EQ(content().sidePanel()->width(), MainWindowLayout::panelMaximumWidth(1920));
}

TEST_F(MainWindowGeometry, AMaximisedWindowGivesThePanelPartOfItsNewRoom) {
  resizeTo(MainWindowLayout::defaultSize());
  const int usual = content().sidePanel()->width();
  const int usualDiagram = content().radialView()->width();
  resizeTo(QSize(MainWindowLayout::kDefaultWidth + 600, 1000));
  // Of the 600 added pixels the panel and the diagram must each gain at least 250, which leaves at
  // most 100 to be divided freely. Neither may take nearly all of the new room.
  EXPECT_GE(content().sidePanel()->width() - usual, 250);
  EXPECT_GE(content().radialView()->width() - usualDiagram, 250);
}

}  // namespace

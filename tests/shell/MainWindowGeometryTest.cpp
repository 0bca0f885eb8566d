#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLayout>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "EventLoop.h"
#include "ShownMainNib.h"
#include "diagram/RadialView.h"
#include "lists/ListMetrics.h"
#include "platform/UserDefaults.h"
#include "shell/MainWindowContent.h"
#include "shell/MainWindowLayout.h"
#include "shell/ResizePanelView.h"

namespace {

// The rectangle of `widget` in the window's coordinates.
QRect inWindow(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint()), widget->size()); }

// The relative luminance of a colour, as contrast ratios are reckoned.
double luminance(QRgb pixel) {
  const auto linear = [](int channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

// The contrast of the brightest pixel of `area` in `image` against the
// darkest: what text drawn light on a dark bar has against the bar.
double textContrast(const QImage& image, const QRect& area) {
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
    window().setMinimumSize(1, 1);
    window().resize(size);
    processEventsFor(20);
  }
  // Nothing lies under anything else and nothing reaches past the window.
  void expectSharedWithoutOverlap() {
    const QRect sidebar = inWindow(content().sidebar());
    const QRect diagram = inWindow(content().radialView());
    const QRect panel = inWindow(content().sidePanel());
    const int width = window().width();
    EXPECT_EQ(panel.right(), inWindow(&content()).right())
        << "the panel ends at the window's edge " << inWindow(&content()).x() << " " << content().width();
    EXPECT_LE(panel.right(), width - 1);
    EXPECT_LE(sidebar.right(), diagram.left());
    EXPECT_LE(diagram.right(), panel.left());
    EXPECT_GE(diagram.width(), MainWindowLayout::kDiagramMinimumWidth);
    EXPECT_GE(panel.width(), ListMetrics::paneMinimumWidth());
  }

  ShownMainNib shown_;
};

TEST_F(MainWindowGeometry, AtTheDefaultAndTheLeastSizeThePanelHoldsAListAndThePreviewAndNothingOverlaps) {
  for (const QSize size : {MainWindowLayout::defaultSize(), MainWindowLayout::minimumSize(), QSize(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    resizeTo(size);
    expectSharedWithoutOverlap();
  }
}

TEST_F(MainWindowGeometry, AtTheLeastSizeTheMenuBarsOverflowButtonReadsLikeTheMenuTitles) {
  resizeTo(MainWindowLayout::minimumSize());
  QMenuBar* menuBar = window().mainMenuBar();
  ASSERT_NE(menuBar, nullptr);
  auto* overflow = menuBar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  ASSERT_TRUE(overflow->isVisible()) << "the least size leaves menus behind the overflow button";
  const QImage shot = window().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const double scale = shot.devicePixelRatio();
  const auto inShot = [&](const QWidget* widget, const QRect& rect) {
    const QRect inWindow(widget->mapTo(&window(), rect.topLeft()), rect.size());
    return QRect((QRectF(inWindow).topLeft() * scale).toPoint(), (QSizeF(inWindow.size()) * scale).toSize());
  };
  const double overflowContrast = textContrast(shot, inShot(overflow, overflow->rect()));
  const double titleContrast = textContrast(shot, inShot(menuBar, menuBar->actionGeometry(menuBar->actions().first())));
  EXPECT_GE(overflowContrast, 3.0) << "the title beside it stands at " << titleContrast << ":1";
  EXPECT_GE(overflowContrast, titleContrast * 0.6) << "the titles stand at " << titleContrast << ":1";
}

TEST_F(MainWindowGeometry, APanelWidenedInALargeWindowFitsTheWindowItShrinksTo) {
  resizeTo(QSize(1920, 1080));
  ResizePanelView* grip = content().resizeGrip();
  grip->beginResize(1000, window().width());
  grip->dragTo(0);
  grip->endResize();
  processEventsFor(20);
  EXPECT_EQ(content().sidePanel()->width(), MainWindowLayout::panelMaximumWidth(1920));

  resizeTo(MainWindowLayout::defaultSize());
  expectSharedWithoutOverlap();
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
  EXPECT_GE(content().sidePanel()->width() - usual, 250);
  EXPECT_GE(content().radialView()->width() - usualDiagram, 250);
}

}  // namespace

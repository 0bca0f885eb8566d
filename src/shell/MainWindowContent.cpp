#include "shell/MainWindowContent.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "appstyle/PMProgressIndicator.h"
#include "appstyle/QMProgressIndicator.h"
#include "diagram/AnimView.h"
#include "diagram/RadialView.h"
#include "shell/BottomBarBackgroundView.h"
#include "shell/CSTreeControllerLocalizable.h"
#include "shell/ResizePanelView.h"
#include "shell/RightPanelBackgroundView.h"
#include "shell/VolumesTableView.h"

namespace {

constexpr int kBottomBarHeight = 56;
constexpr int kBarSideMargin = 24;
constexpr int kBarVerticalMargin = 12;
constexpr int kBarSpacing = 8;
constexpr int kBarRowSpacing = 4;
constexpr int kSpinnerSize = 20;
constexpr int kSupportButtonsGap = 16;
// Two 32 px buttons 8 px apart.
constexpr QSize kSupportButtonsSize(72, 32);
// The panel keeps this much room on its left edge for the grip, which
// reaches as far again over the diagram's edge: a press a few pixels off
// the edge still resizes.
constexpr int kGripWidth = MainWindowLayout::kGripWidth;
constexpr int kGripReach = 6;

}  // namespace

MainWindowContent::MainWindowContent(QWidget* parent) : FilesDraggableView(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildSidebar());
  layout->addWidget(buildDiagramArea(), 1);
  layout->addWidget(buildSidePanel());
}

QWidget* MainWindowContent::buildSidebar() {
  auto* sidebar = new QWidget(this);
  sidebar_ = sidebar;
  sidebar->setFixedWidth(kSidebarWidth);
  auto* layout = new QVBoxLayout(sidebar);
  layout->setContentsMargins(8, kTitleRowHeight, 8, 12);
  sidebarTable_ = new VolumesTableView(sidebar);
  sidebarTable_->awakeFromNib();
  layout->addWidget(sidebarTable_);
  return sidebar;
}

QWidget* MainWindowContent::buildDiagramArea() {
  auto* area = new QWidget(this);
  // Its width is what the sidebar and the panel leave (see applyWidths()):
  // what it holds never widens it past that.
  area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, kTitleRowHeight, 0, 0);
  layout->setSpacing(0);
  radialView_ = new RadialView(area);
  // The window's layout keeps the diagram's least width.
  radialView_->setMinimumSize(0, 0);
  radialView_->installEventFilter(this);
  // The pulse of a scan is drawn over the rings and lets the pointer through.
  animView_ = new AnimView(radialView_);
  layout->addWidget(radialView_, 1);

  bottomBar_ = new BottomBarBackgroundView(area);
  bottomBar_->setFixedHeight(kBottomBarHeight);
  auto* rows = new QVBoxLayout(bottomBar_);
  rows->setContentsMargins(kBarSideMargin, kBarVerticalMargin, kBarSideMargin, kBarVerticalMargin);
  rows->setSpacing(kBarRowSpacing);
  countRow_ = new QHBoxLayout;
  countRow_->setContentsMargins(0, 0, 0, 0);
  barRow_ = new QHBoxLayout;
  barRow_->setContentsMargins(0, 0, 0, 0);
  barRow_->setSpacing(kBarSpacing);
  rows->addLayout(countRow_);
  rows->addLayout(barRow_);
  spinner_ = new QMProgressIndicator(bottomBar_);
  spinner_->awakeFromNib();
  spinner_->setFixedSize(kSpinnerSize, kSpinnerSize);
  spinner_->setHidden(true);
  status_ = new ElidedLabel(bottomBar_);
  status_->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.6);"));
  progress_ = new PMProgressIndicator(bottomBar_);
  progress_->setMinValue(0);
  progress_->setMaxValue(1000);
  progress_->awakeFromNib();
  progress_->applyDesignLook();
  // Shown while a walk runs; the text beside it has the bar's room the
  // rest of the time. The bar takes only what the text leaves, so that the
  // text is cut only where it alone does not fit.
  progress_->setHidden(true);
  progress_->setSizePolicy(QSizePolicy::Ignored, progress_->sizePolicy().verticalPolicy());
  supportBtnsContainer_ = new QWidget(bottomBar_);
  supportBtnsContainer_->setFixedSize(kSupportButtonsSize);
  barRow_->addWidget(spinner_);
  barRow_->addWidget(status_);
  barRow_->addWidget(progress_, 1);
  barRow_->addSpacing(kSupportButtonsGap - kBarSpacing);
  barRow_->addWidget(supportBtnsContainer_);
  bottomBar_->installEventFilter(this);
  layout->addWidget(bottomBar_);
  return area;
}

QWidget* MainWindowContent::buildSidePanel() {
  sidePanel_ = new QWidget(this);
  auto* layout = new QHBoxLayout(sidePanel_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addSpacing(kGripWidth);
  // Over the panel's and the diagram's edges, so a child of this view.
  resizeGrip_ = new ResizePanelView(this);
  resizeGrip_->setConstraint(sidePanel_);
  sidePanel_->installEventFilter(this);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rightPaneContainer_ = new RightPanelBackgroundView(sidePanel_);
  new QGridLayout(rightPaneContainer_);
  rightPaneContainer_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(rightPaneContainer_, 1);
  selectedPanelContainer_ = new QWidget(sidePanel_);
  new QGridLayout(selectedPanelContainer_);
  selectedPanelContainer_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(selectedPanelContainer_);
  layout->addLayout(column, 1);
  return sidePanel_;
}

void MainWindowContent::restoreSidePanelWidth() { applyWidths(); }

void MainWindowContent::applyWidths() {
  const MainWindowLayout::Widths widths = MainWindowLayout::split(width(), ResizePanelView::storedWidth());
  sidebar_->setFixedWidth(widths.sidebar);
  ResizePanelView::restoreWidthWithConstraint(sidePanel_, width());
  // Laid out at once: no frame shows the old widths in the new size.
  if (layout()) layout()->activate();
}

void MainWindowContent::resizeEvent(QResizeEvent* event) {
  FilesDraggableView::resizeEvent(event);
  applyWidths();
}

int MainWindowContent::scanBarOneRowWidth() const {
  const QString count = CSTreeControllerLocalizable::progressUpdatesCount(kLargestProgressCount);
  const int text = static_cast<int>(std::ceil(QFontMetricsF(status_->font()).horizontalAdvance(count)));
  return 2 * kBarSideMargin + kSpinnerSize + kBarSpacing + text + kBarSpacing + kProgressBarLeastWidth +
         kSupportButtonsGap + kSupportButtonsSize.width();
}

void MainWindowContent::arrangeScanBar() {
  const bool ownRow = bottomBar_->width() < scanBarOneRowWidth();
  if (ownRow == (countRow_->indexOf(status_) >= 0)) return;
  if (ownRow) {
    barRow_->removeWidget(status_);
    countRow_->addWidget(status_);
  } else {
    countRow_->removeWidget(status_);
    barRow_->insertWidget(barRow_->indexOf(spinner_) + 1, status_);
  }
  const int countRowHeight = ownRow ? status_->sizeHint().height() + kBarRowSpacing : 0;
  bottomBar_->setFixedHeight(kBottomBarHeight + countRowHeight);
}

void MainWindowContent::placeResizeGrip() {
  const QRect panel = sidePanel_->geometry();
  resizeGrip_->setGeometry(panel.left() - kGripReach, panel.top(), kGripReach + kGripWidth, panel.height());
  resizeGrip_->raise();
}

bool MainWindowContent::eventFilter(QObject* watched, QEvent* event) {
  // The pulse layer covers the diagram whatever its size.
  if (watched == radialView_ && event->type() == QEvent::Resize) animView_->setGeometry(radialView_->rect());
  if (watched == bottomBar_ && event->type() == QEvent::Resize) arrangeScanBar();
  if (watched == sidePanel_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) placeResizeGrip();
  return QWidget::eventFilter(watched, event);
}

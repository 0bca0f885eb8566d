/*
 * Shows one item at a time under a title line, for one controller at a time. What is shown changes
 * only through reloadData(), which asks the data source for a count, an item and a title and hands
 * them to showCurrentItem(). The data source and the delegate are plain pointers that
 * updateController() does not touch, so whoever sets them must clear them before they are
 * destroyed.
 */
#include "shell/QuickLookPreviewPanel.h"

#include "appstyle/SimpleQuickLookPreviewView.h"
#include "shell/QuickLookController.h"
#include "shell/QuickLookPreviewPanelDataSource.h"
#include "shell/QuickLookPreviewPanelDelegate.h"

#include "uikit/PreviewLoader.h"
#include "uikit/WindowCentering.h"
#include "uikit/WindowEmbedding.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Reads null again if the panel is destroyed, so the next request makes a new one.
QPointer<QuickLookPreviewPanel>& sharedPanel() {
  static QPointer<QuickLookPreviewPanel> panel;
  return panel;
}

// The shared panel lives as long as the process, beyond the application
// object: a preview it is still decoding on its pool must end while the
// image readers it uses are still there.
void waitForTheSharedPanelsPreviews() {
  if (sharedPanel()) sharedPanel()->waitForPreviews();
}

}  // namespace

QuickLookPreviewPanel* QuickLookPreviewPanel::sharedPreviewPanel() {
  if (!sharedPanel()) {
    sharedPanel() = new QuickLookPreviewPanel();
    // Qt runs this from the application object's destructor; it is registered only once a panel
    // exists.
    qAddPostRoutine(waitForTheSharedPanelsPreviews);
  }
  return sharedPanel();
}

bool QuickLookPreviewPanel::sharedPreviewPanelExists() { return !sharedPanel().isNull(); }

void QuickLookPreviewPanel::waitForPreviews() { preview_->loader()->waitForDone(); }

QuickLookPreviewPanel::QuickLookPreviewPanel()
    : QWidget(nullptr, Qt::Tool), title_(new QLabel(this)), preview_(new SimpleQuickLookPreviewView(this)) {
  // An open panel must not keep the application running after its last main window closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(tr("Preview"));
  title_->setAlignment(Qt::AlignCenter);
  // A file name such as "<b>a</b>" must appear as it is, not as markup.
  title_->setTextFormat(Qt::PlainText);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(preview_, 1);
  resize(520, 460);
}

QuickLookController* QuickLookPreviewPanel::currentController() const { return controller_; }

void QuickLookPreviewPanel::updateController(QuickLookController* controller) {
  if (controller_ == controller) return;
  if (QuickLookController* previous = controller_) {
    // Cleared before the call, so the outgoing controller already finds the panel without one, and
    // a nested updateController(nullptr) returns at once.
    controller_ = nullptr;
    previous->endPreviewPanelControl(*this);
  }
  if (controller && controller->acceptsPreviewPanelControl(*this)) {
    controller_ = controller;
    controller->beginPreviewPanelControl(*this);
  }
  // Also runs when the new controller declines; the panel then shows what the data source still
  // set gives, or nothing without one.
  reloadData();
}

void QuickLookPreviewPanel::makeKeyAndOrderFront() {
  reloadData();
  show();
  raise();
  activateWindow();
}

void QuickLookPreviewPanel::placeOver(const QWidget* window) {
  if (window && window->isVisible() && !window->isMinimized()) {
    WindowCentering::placeInTheCenterOfTheWindow(*this, *window);
    return;
  }
  const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.topLeft() + WindowEmbedding::centredOrigin(area.size(), frameGeometry().size()));
}

void QuickLookPreviewPanel::orderOut() { hide(); }

void QuickLookPreviewPanel::reloadData() {
  const int count = dataSource_ ? dataSource_->numberOfPreviewItemsInPreviewPanel(*this) : 0;
  // An index past the end falls back to the first item, not the last: index 4 with 3 items left
  // becomes 0. A count of 0 also covers a missing data source, which is then not called below.
  if (currentIndex_ >= count) currentIndex_ = 0;
  currentItem_ = count > 0 ? dataSource_->previewItemAtIndex(*this, currentIndex_) : std::nullopt;
  currentItemTitle_ = count > 0 ? dataSource_->previewItemTitleAtIndex(*this, currentIndex_) : QString();
  showCurrentItem();
}

void QuickLookPreviewPanel::setCurrentPreviewItemIndex(int index) {
  currentIndex_ = std::max(0, index);
  reloadData();
}

void QuickLookPreviewPanel::showCurrentItem() {
  if (!currentItemTitle_.isEmpty()) {
    title_->setText(currentItemTitle_);
  } else {
    // A URL that is not a local file gives an empty title, as does a path ending in a slash.
    title_->setText(currentItem_ ? QFileInfo(currentItem_->toLocalFile()).fileName() : QString());
  }
  preview_->setPreviewItem(currentItem_);
}

QString QuickLookPreviewPanel::currentTitle() const { return title_->text(); }

void QuickLookPreviewPanel::keyPressEvent(QKeyEvent* event) {
  // The panel's own keys come first: the delegate passes every key it gets
  // on to the main window and takes them all.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Space) {
    event->accept();
    orderOut();
    return;
  }
  if (delegate_ && delegate_->previewPanelHandleEvent(*this, event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

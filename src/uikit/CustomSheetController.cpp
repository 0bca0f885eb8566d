/*
 * Puts a window over a root window as a sheet and takes it down again. beginSheet() covers the
 * root, adds, centres and focuses the window, starts observing, and last stores the tear-down in
 * closeEvent_. From then on size changes lead to recenterSheet(), activation and stray focus to
 * focusSheet(), and the ways of ending to endSheet(). The stored tear-down is both the sign that a
 * sheet is up and the reference that keeps the controller alive.
 */
#include "uikit/CustomSheetController.h"

#include "uikit/AttachedSheets.h"
#include "uikit/ChildWindows.h"
#include "uikit/IsMouseOver.h"
#include "uikit/NotEventTransparentView.h"
#include "uikit/SheetEndWatcher.h"
#include "uikit/ZVBluredView.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The parent's content under a sheet: blurred and darkened.
const QColor kBlurTint(10, 14, 26, 110);
constexpr double kBlurRadius = 6.0;

// The focus chain is a ring, so the walk stops when it comes back to the window or leaves it.
// isVisibleTo() also accepts children of a window that is not on screen yet.
QWidget* firstFocusableChild(QWidget& window) {
  for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window && window.isAncestorOf(widget);
       widget = widget->nextInFocusChain()) {
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(&window)) return widget;
  }
  return nullptr;
}

}  // namespace

CustomSheetController::CustomSheetController(QWidget* rootWindow, std::function<void()> closeEvent, QWidget* sheet,
                                             std::function<void()> completion)
    : rootWindow_(rootWindow), closeEvent_(std::move(closeEvent)), sheet_(sheet), completion_(std::move(completion)) {}

CustomSheetController::~CustomSheetController() {
  stopObserving();
}

std::shared_ptr<CustomSheetController> CustomSheetController::make(QWidget& rootWindow,
                                                                   std::function<void()> completion) {
  return std::make_shared<CustomSheetController>(&rootWindow, nullptr, nullptr, std::move(completion));
}

void CustomSheetController::beginSheet(QWidget& window) {
  // During a tear-down closeEvent_ is already empty, but sheet_ is still set while the window
  // lives, so a completion cannot begin another sheet in the middle of it.
  if (closeEvent_ || sheet_ || !rootWindow_) return;
  sheet_ = &window;
  QList<QPointer<QWidget>> overlays;
  addOverlay(overlays);
  ChildWindows::addChildWindow(*rootWindow_, window);
  recenterSheet();
  focusSheet();
  startObserving(window);
  // The tear-down keeps the controller alive while the sheet is up.
  const std::shared_ptr<CustomSheetController> self = weak_from_this().lock();
  // Holding self makes a cycle on purpose; endSheet() breaks it by moving the function out.
  closeEvent_ = [this, self, overlays] { tearDown(overlays); };
}

void CustomSheetController::endSheet() {
  if (!closeEvent_) return;
  const std::shared_ptr<CustomSheetController> keepAlive = weak_from_this().lock();
  const std::function<void()> tearDown = std::move(closeEvent_);
  // Cleared before the tear-down runs, so a call that comes back here from the completion returns
  // at once.
  closeEvent_ = nullptr;
  tearDown();
  sheet_ = nullptr;
}

void CustomSheetController::recenterSheet() {
  if (!sheet_ || !rootWindow_) return;
  const QPoint target = AttachedSheets::sheetOrigin(*rootWindow_, sheet_->size());
  if (target != sheet_->pos()) sheet_->move(target);
}

void CustomSheetController::rootWindowIsGoingAway() {
  // This sets a flag for tearDown() to read; the caller still has to call endSheet() afterwards.
  rootGoingAway_ = true;
}

// Below the sheet: a view that takes every event meant for the content, and
// above it the blur, which lets the pointer through to that view.
void CustomSheetController::addOverlay(QList<QPointer<QWidget>>& overlays) {
  auto* blocker = new NotEventTransparentView;
  IsMouseOver::addToContainer(*blocker, *rootWindow_);
  blocker->raise();
  auto* blur = new ZVBluredView;
  blur->setColor(kBlurTint);
  blur->setBlurRadius(kBlurRadius);
  blur->setAttribute(Qt::WA_TransparentForMouseEvents);
  IsMouseOver::addToContainer(*blur, *rootWindow_);
  blur->raise();
  overlays = {blocker, blur};
}

void CustomSheetController::startObserving(QWidget& window) {
  rootWindow_->installEventFilter(this);
  window.installEventFilter(this);
  sheetEndWatcher_ = std::make_unique<SheetEndWatcher>(window, [this](bool destroyed) {
    // Clearing the pointer first makes the tear-down skip the steps that would touch the destroyed
    // window.
    if (destroyed) sheet_ = nullptr;
    endSheet();
  });
  connections_.append(connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget*, QWidget* now) { keepFocusInSheet(now); }));
  connections_.append(connect(rootWindow_, &QObject::destroyed, this, [this] {
    rootGoingAway_ = true;
    endSheet();
  }));
}

void CustomSheetController::stopObserving() {
  if (rootWindow_) rootWindow_->removeEventFilter(this);
  if (sheet_) sheet_->removeEventFilter(this);
  // Stopped but not destroyed, because this may be running inside the watcher's own callback.
  if (sheetEndWatcher_) sheetEndWatcher_->stop();
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
}

bool CustomSheetController::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == rootWindow_ && type == QEvent::Resize) parentWindowSizeDidChange();
  if (watched == rootWindow_ && type == QEvent::WindowActivate) parentWindowDidBecomeKey();
  if (watched == sheet_ && type == QEvent::Resize) presentedWindowDidResize();
  // The filter just watches: false lets the event go on to its target.
  return false;
}

void CustomSheetController::parentWindowSizeDidChange() {
  recenterSheet();
}

void CustomSheetController::presentedWindowDidResize() {
  recenterSheet();
}

void CustomSheetController::parentWindowDidBecomeKey() {
  focusSheet();
}

// The focus may not rest on the root's own content while the sheet is up.
void CustomSheetController::keepFocusInSheet(QWidget* now) {
  // A null widget means that the focus left the application; that, and focus in another window, is
  // left alone.
  if (!now || !sheet_ || !rootWindow_ || now->window() != rootWindow_) return;
  // Focus inside the sheet is fine. This also ends the round that focusSheet() starts, since its
  // own change of focus is reported here too.
  if (now == sheet_ || sheet_->isAncestorOf(now)) return;
  focusSheet();
}

// The control inside the sheet that had the focus last, else the first one
// that takes it by the Tab key, else the sheet itself.
void CustomSheetController::focusSheet() {
  if (!sheet_) return;
  // Activating the root can lead back here through the event filter; the root is active by then,
  // so it is not activated again.
  if (rootWindow_ && rootWindow_->isVisible() && !rootWindow_->isActiveWindow()) rootWindow_->activateWindow();
  QWidget* target = sheet_->focusWidget();
  // A widget is not its own ancestor, so a sheet that holds the focus itself also gets the search
  // for a first child.
  if (!target || !sheet_->isAncestorOf(target)) target = firstFocusableChild(*sheet_);
  (target ? target : sheet_.data())->setFocus(Qt::OtherFocusReason);
}

void CustomSheetController::tearDown(const QList<QPointer<QWidget>>& overlays) {
  // Observing stops first, so that the focus changes and the closing below do not come back as
  // events of a live sheet.
  stopObserving();
  if (rootWindow_ && !rootGoingAway_ && rootWindow_->isVisible()) rootWindow_->activateWindow();
  // Views already destroyed with the root have become null here, and deleting null does nothing.
  for (const QPointer<QWidget>& view : overlays) delete view.data();
  const std::function<void()> completion = std::move(completion_);
  completion_ = nullptr;
  if (completion) completion();
  // The completion ran while the window was still attached and may have destroyed it, so both
  // pointers are tested again.
  if (sheet_ && rootWindow_) ChildWindows::removeChildWindow(*rootWindow_, *sheet_);
  if (sheet_) sheet_->close();
}

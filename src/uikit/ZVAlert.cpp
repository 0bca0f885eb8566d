/*
 * Takes an alert from creation to its result, either as a sheet that answers through a handler or
 * as a modal window that waits in a nested event loop. Alerts come from make(), which registers
 * them with ZVAlertsManager; keepAlive() is called for an alert about to be shown, and each ending
 * calls remove(). Texts and button titles are only stored until prepareWindow() passes them on, so
 * they must be set before showing, while the icon, checkbox and link button setters reach the
 * window at once.
 */
#include "uikit/ZVAlert.h"

#include "uikit/AlertWindowCanBecomeKeyWindow.h"
#include "uikit/RecentlyActiveWindows.h"
#include "uikit/SheetEndWatcher.h"
#include "uikit/TabsSheets.h"
#include "uikit/WindowCentering.h"
#include "uikit/ZVAlertsManager.h"
#include "uikit/ZVCustomAlertWindowImpl.h"
#include "uikit/ZVCustomAlertWindowLocalizable.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>

namespace {

using Response = ZVAlertButtonType::Response;

// The first button gives 1000, the second 1001 and the third 1002, so 0 stays free for an ending
// without a button.
NSModalResponse resultOf(Response response) {
  return ModalResponse::alertFirstButtonReturn + ZVAlertButtonType::index(response);
}

void setMovableByWindowBackground(QWidget& window, bool movable) {
  if (auto* alertWindow = qobject_cast<AlertWindowCanBecomeKeyWindow*>(&window)) {
    alertWindow->setMovableByWindowBackground(movable);
  }
}

// Over the active window; when none is active (a dialog has just closed
// and the window manager has not yet made the window below it active), over
// the window that was active last; else in the middle of the screen.
void placeModalWindow(QWidget& window) {
  QWidget* owner = QApplication::activeWindow();
  // A window cannot be centred over itself, so an alert that is already active falls through to
  // the most recently active other window.
  if (owner == &window) owner = nullptr;
  if (!owner) owner = RecentlyActiveWindows::mostRecent(&window);
  if (owner) {
    WindowCentering::placeInTheCenterOfTheWindow(window, *owner);
  } else if (const QScreen* screen = window.screen()) {
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
  }
}

}  // namespace

ZVAlert::ZVAlert(std::unique_ptr<ZVCustomAlertWindow> customAlertWindow)
    : customAlertWindow_(std::move(customAlertWindow)) {}

ZVAlert::~ZVAlert() {
  ZVAlertsManager::shared().remove(*this);
}

std::shared_ptr<ZVAlert> ZVAlert::make() {
  return registered(std::shared_ptr<ZVAlert>(new ZVAlert(std::make_unique<ZVCustomAlertWindowImpl>())));
}

std::shared_ptr<ZVAlert> ZVAlert::make(std::unique_ptr<ZVCustomAlertWindow> customAlertWindow) {
  return registered(std::shared_ptr<ZVAlert>(new ZVAlert(std::move(customAlertWindow))));
}

// Runs once the shared_ptr exists, because the manager is handed that pointer and a constructor
// could not provide it.
std::shared_ptr<ZVAlert> ZVAlert::registered(std::shared_ptr<ZVAlert> alert) {
  ZVAlertsManager& manager = ZVAlertsManager::shared();
  manager.add(alert);
  if (manager.styles()) alert->customAlertWindow_->apply(*manager.styles());
  alert->customAlertWindow_->setShowsSuppressionButton(false);
  return alert;
}

void ZVAlert::setShowsSuppressionButton(bool shows) {
  showsSuppressionButton_ = shows;
  customAlertWindow_->setShowsSuppressionButton(shows);
}

QCheckBox* ZVAlert::suppressionButton() const {
  return customAlertWindow_->suppressionButton();
}

void ZVAlert::setLinkButtonTitle(std::optional<QString> title) {
  linkButtonTitle_ = title;
  customAlertWindow_->setLinkButtonTitle(std::move(title));
}

void ZVAlert::setLinkButtonAction(std::function<void()> action) {
  linkButtonAction_ = action;
  customAlertWindow_->setLinkButtonAction(std::move(action));
}

QWidget* ZVAlert::window() const {
  return customAlertWindow_->window();
}

void ZVAlert::setIcon(const QIcon& icon) {
  icon_ = icon;
  customAlertWindow_->setIcon(icon);
}

void ZVAlert::prepareWindow() {
  const QStringList titles = buttons_.isEmpty() ? QStringList{ZVCustomAlertWindowLocalizable::okButtonTitle()} : buttons_;
  customAlertWindow_->setup(messageText_, informativeText_, titles, Response::first);
}

void ZVAlert::beginSheet(QWidget& parent, CompletionHandler handler) {
  prepareWindow();
  QWidget* sheet = window();
  if (!sheet) {
    ZVAlertsManager::shared().remove(*this);
    if (handler) handler(0);
    return;
  }
  setMovableByWindowBackground(*sheet, false);
  sheetHandler_ = std::move(handler);
  sheetOpen_ = true;
  // The completion is stored in a window that this alert owns, so a strong pointer here would form
  // a cycle and the alert would never be freed.
  const std::weak_ptr<ZVAlert> weak = weak_from_this();
  customAlertWindow_->setCompletion([weak](Response response) {
    const std::shared_ptr<ZVAlert> alert = weak.lock();
    if (!alert || !alert->sheetOpen_) return;
    // Cleared before the sheet is ended: if ending it runs the callback below,
    // sheetEndedWithoutButton() returns early and the handler gets the button's result instead of
    // 0.
    alert->sheetOpen_ = false;
    if (QWidget* window = alert->window()) Tabs::zv_endSheet(*window);
    alert->finishSheet(resultOf(response));
  });
  ZVAlertsManager::shared().keepAlive(*this);
  // The sheet can also end without a button: closed by other means, or its
  // parent went away. The alert then reports 0.
  Tabs::zv_beginSheetCompletion(parent, *sheet, [weak] {
    if (const std::shared_ptr<ZVAlert> alert = weak.lock()) alert->sheetEndedWithoutButton();
  });
}

void ZVAlert::sheetEndedWithoutButton() {
  if (!sheetOpen_) return;
  sheetOpen_ = false;
  finishSheet(0);
}

void ZVAlert::finishSheet(NSModalResponse result) {
  // remove() may drop the last other reference, so this one keeps the members valid until the
  // handler has returned.
  const std::shared_ptr<ZVAlert> keepAlive = shared_from_this();
  ZVAlertsManager::shared().remove(*this);
  // Taken out of the member before the call, so the handler runs once and may itself store a new
  // one through beginSheet().
  const CompletionHandler handler = std::move(sheetHandler_);
  sheetHandler_ = nullptr;
  if (handler) handler(result);
}

NSModalResponse ZVAlert::runModal() {
  prepareWindow();
  QWidget* modalWindow = window();
  if (!modalWindow) {
    ZVAlertsManager::shared().remove(*this);
    return 0;
  }
  const std::shared_ptr<ZVAlert> keepAlive = shared_from_this();
  ZVAlertsManager::shared().keepAlive(*this);
  setMovableByWindowBackground(*modalWindow, true);
  QEventLoop loop;
  NSModalResponse result = 0;
  bool answered = false;
  customAlertWindow_->setCompletion([&](Response response) {
    if (answered) return;
    answered = true;
    result = resultOf(response);
    customAlertWindow_->close();
    loop.exit();
  });
  modalWindow->setWindowModality(Qt::ApplicationModal);
  placeModalWindow(*modalWindow);
  modalWindow->show();
  modalWindow->raise();
  modalWindow->activateWindow();
  // Closed by other means (the window manager): ended without a button.
  SheetEndWatcher ended(*modalWindow, [&](bool) {
    answered = true;
    loop.exit();
  });
  // QEventLoop forgets an exit() that came before exec(), so an ending during the lines above must
  // skip the loop, which would otherwise go on waiting.
  if (!answered) loop.exec();
  ended.stop();
  // The completion refers to local variables of this call, so it must be gone before they are.
  customAlertWindow_->setCompletion(nullptr);
  if (QWidget* shown = window()) {
    // Hidden first, because Qt does not apply a change of modality to a visible window.
    shown->hide();
    shown->setWindowModality(Qt::NonModal);
  }
  ZVAlertsManager::shared().remove(*this);
  return result;
}

void ZVAlert::endSheetModal() {
  QWidget* sheet = window();
  if (!sheet) return;
  // Both are cleared before the sheet is ended, so the end callback finds no open sheet and no
  // handler to call.
  sheetOpen_ = false;
  sheetHandler_ = nullptr;
  Tabs::zv_endSheet(*sheet);
  ZVAlertsManager::shared().remove(*this);
}

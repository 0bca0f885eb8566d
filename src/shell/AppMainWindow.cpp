#include "shell/AppMainWindow.h"

#include "shell/ApplicationName.h"
#include "uikit/BackgroundWindowDrag.h"
#include "uikit/WindowStyle.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>

AppMainWindow::AppMainWindow(const QRect& contentRect, unsigned styleMask, QWidget* parent)
    : WindowWithCustomControls(contentRect, styleMask, parent),
      customToggleFullScreenAction_(new QAction(QStringLiteral("Enter Full Screen"), this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  connect(customToggleFullScreenAction_, &QAction::triggered, this, &AppMainWindow::customToggleFullScreen);
  connect(qApp, &QApplication::focusChanged, this, &AppMainWindow::onFocusChanged);
}

AppMainWindow::~AppMainWindow() {
  // The base class's destructor hides the window, which moves the focus; by
  // then this object is no AppMainWindow any more and must not be called.
  if (qApp) disconnect(qApp, &QApplication::focusChanged, this, &AppMainWindow::onFocusChanged);
}

void AppMainWindow::awakeFromNib() { setWindowTitle(applicationName().value_or(QString())); }

bool AppMainWindow::isPathControl(const QObject* object) {
  return object && object->inherits(kPathControlClassName);
}

bool AppMainWindow::makeFirstResponder(QWidget* responder) {
  if (isPathControl(responder)) return false;
  if (responder) {
    responder->setFocus(Qt::OtherFocusReason);
  } else if (QWidget* focused = focusWidget()) {
    focused->clearFocus();
  }
  return true;
}

void AppMainWindow::onFocusChanged(QWidget* old, QWidget* now) {
  // A click or a tab into a path bar: the focus goes back where it was.
  if (restoringFocus_ || !now || now->window() != this || !isPathControl(now)) return;
  restoringFocus_ = true;
  if (old && old->window() == this) {
    old->setFocus(Qt::OtherFocusReason);
  } else {
    now->clearFocus();
  }
  restoringFocus_ = false;
}

void AppMainWindow::keyPressEvent(QKeyEvent* event) {
  if (const std::shared_ptr<AppMainWindowListener> listener = listener_.lock()) {
    if (listener->appMainWindowWithHandle(event)) {
      event->accept();
      return;
    }
  }
  WindowWithCustomControls::keyPressEvent(event);
}

bool AppMainWindow::hasFullScreenMask() const { return styleMask() & WindowStyleMask::fullScreen; }

void AppMainWindow::customToggleFullScreen() {
  // Always full screen, whatever keys are held (the title-bar button zooms
  // with Alt).
  if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

bool AppMainWindow::validateMenuItem(QAction* item) {
  if (item == customToggleFullScreenAction_) {
    item->setText(hasFullScreenMask() ? QStringLiteral("Exit Full Screen") : QStringLiteral("Enter Full Screen"));
  }
  return true;
}

void AppMainWindow::setMainMenuBar(QMenuBar* menuBar) {
  mainMenuBar_ = menuBar;
  if (!menuBar) return;
  menuBar->setNativeMenuBar(false);
  menuBar->installEventFilter(this);
  stackView()->installEventFilter(this);
  placeMainMenuBar();
}

void AppMainWindow::setMainMenuBarBoundary(QWidget* boundary) {
  if (menuBarBoundary_) menuBarBoundary_->removeEventFilter(this);
  menuBarBoundary_ = boundary;
  if (boundary) boundary->installEventFilter(this);
  placeMainMenuBar();
}

void AppMainWindow::placeMainMenuBar() {
  if (!mainMenuBar_) return;
  QWidget* row = stackView();
  QWidget* host = row->parentWidget() ? row->parentWidget() : this;
  if (mainMenuBar_->parentWidget() != host) {
    mainMenuBar_->setParent(host);
    mainMenuBar_->show();
  }
  const QSize size = mainMenuBar_->sizeHint();
  const int x = row->isVisible() ? row->geometry().right() + 16 : static_cast<int>(controlsLeading());
  const int y = row->geometry().center().y() - size.height() / 2;
  int width = size.width();
  if (menuBarBoundary_ && menuBarBoundary_->isVisible()) {
    const int end = menuBarBoundary_->mapTo(host, QPoint()).x() - 8;
    width = std::max(0, std::min(width, end - x));
  }
  mainMenuBar_->setGeometry(x, std::max(0, y), width, size.height());
  mainMenuBar_->raise();
}

bool AppMainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The base class watches the whole application: an event posted from
  // another thread to anything but a widget or a window (MainThread's) is
  // read only by its receiver.
  if (!watched->isWidgetType() && !watched->isWindowType()) return false;
  const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                      event->type() == QEvent::ParentChange || event->type() == QEvent::Show;
  if (placed && (watched == stackView() || (menuBarBoundary_ && watched == menuBarBoundary_))) placeMainMenuBar();
  if (event->type() == QEvent::MouseButtonPress && mainMenuBar_ && watched == mainMenuBar_) {
    mainMenuBarPressed(*static_cast<QMouseEvent*>(event));
  }
  return WindowWithCustomControls::eventFilter(watched, event);
}

void AppMainWindow::mainMenuBarPressed(const QMouseEvent& press) {
  // The bar takes every press on itself, also on the room beside its
  // titles that it has while its overflow button shows; that room is the
  // window's background, and a drag there moves the window. The bar still
  // sees the press: a click stays a click.
  if (!isMovableByWindowBackground() || isOnShownMenuTitle(*mainMenuBar_, press.position().toPoint())) return;
  BackgroundWindowDrag::pressed(*this, press);
}

bool AppMainWindow::isOnShownMenuTitle(const QMenuBar& menuBar, QPoint point) {
  QAction* action = menuBar.actionAt(point);
  if (!action) return false;
  // The titles the bar has no room for keep places of their own past its
  // overflow button, from where the last shown title ends.
  const auto* overflow = menuBar.findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
  return !overflow || !overflow->isVisible() || menuBar.actionGeometry(action).right() < overflow->geometry().left();
}

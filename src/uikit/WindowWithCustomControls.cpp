/*
 * Derives the buttons, their images and the resize strips from a stored style mask and the live
 * window state. The constructor makes buttons and strips, then listens for key-window
 * notifications and filters the application's events. setContentView later moves the button row
 * into the content view, where two constraints hold it. Mask changes and full-screen changes both
 * end in applyStyleMaskChange, which refreshes visibility, images and strips only when the mask
 * differs; changes of key state or modifier keys just choose the images again.
 */
#include "uikit/WindowWithCustomControls.h"

#include "uikit/BackgroundWindowDrag.h"
#include "uikit/CustomControlButton.h"
#include "uikit/KeyWindowNotifications.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ResourceImages.h"
#include "uikit/WindowResizeGrip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr std::array<NSWindowButton, 3> kButtonKinds = {NSWindowButton::closeButton, NSWindowButton::miniaturizeButton,
                                                        NSWindowButton::zoomButton};

// The zoom button depends on the resizable bit. A mask of 7 (1 + 2 + 4) shows close and minimise
// but hides zoom, since 7 & 8 is 0.
unsigned flagOf(NSWindowButton kind) {
  switch (kind) {
    case NSWindowButton::closeButton:
      return WindowStyleMask::closable;
    case NSWindowButton::miniaturizeButton:
      return WindowStyleMask::miniaturizable;
    case NSWindowButton::zoomButton:
      return WindowStyleMask::resizable;
  }
  return 0;
}

bool isModifierKey(int key) {
  return key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Shift || key == Qt::Key_Control ||
         key == Qt::Key_Meta;
}

// Escape and Return arrive as control characters, which QKeySequence does not parse as key names;
// other strings are read as its text form, such as "Ctrl+W".
QKeySequence keySequenceOf(const QString& key) {
  if (key == QStringLiteral("\x1b")) return QKeySequence(Qt::Key_Escape);
  if (key == QStringLiteral("\r")) return QKeySequence(Qt::Key_Return);
  return QKeySequence(key);
}

}  // namespace

// The full-screen bit is dropped from the stored mask because isFullScreen() answers for it.
// shownStyleMask_ can copy styleMask_ here only because it is declared after it.
WindowWithCustomControls::WindowWithCustomControls(const QRect& contentRect, unsigned styleMask, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      stackView_(new QWidget(this)),
      styleMask_(styleMask & ~WindowStyleMask::fullScreen),
      shownStyleMask_(styleMask_) {
  auto* row = new QHBoxLayout(stackView_);
  row->setSpacing(8);
  row->setContentsMargins(0, 0, 0, 0);
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(*stackView_, false);
  // Stays hidden until installControls puts it into a content view.
  stackView_->hide();

  auto* content = new QVBoxLayout(this);
  content->setContentsMargins(0, 0, 0, 0);
  setGeometry(contentRect);
  setAttribute(Qt::WA_TranslucentBackground);

  // Needs the row's layout from above, to which it adds the buttons.
  makeButtons();
  const std::array<Qt::Edges, 8> edges = {Qt::LeftEdge, Qt::RightEdge, Qt::TopEdge, Qt::BottomEdge,
                                          Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
                                          Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge};
  for (size_t index = 0; index < edges.size(); ++index) resizeGrips_[index] = new WindowResizeGrip(edges[index], *this);
  placeResizeGrips();

  KeyWindowNotifications::install();
  const QVariant self = KeyWindowNotifications::object(this);
  observers_.observe(
      KeyWindowNotifications::kDidBecomeKey, [this](const Notification&) { onWindowKeyStateChanged(); },
      self);
  observers_.observe(
      KeyWindowNotifications::kDidResignKey, [this](const Notification&) { onWindowKeyStateChanged(); },
      self);
  // Set on the application, because a key event goes to the widget with the focus and not
  // necessarily to this window.
  qApp->installEventFilter(this);
}

WindowWithCustomControls::~WindowWithCustomControls() = default;

void WindowWithCustomControls::makeButtons() {
  actions_[NSWindowButton::closeButton] = [this] { performClose(); };
  actions_[NSWindowButton::miniaturizeButton] = [this] { miniaturize(); };
  actions_[NSWindowButton::zoomButton] = [this] { toggleFullScreen(); };
  for (NSWindowButton kind : kButtonKinds) {
    auto* button = new CustomControlButton(stackView_);
    button->setHidden(!(styleMask_ & flagOf(kind)));
    // The action is looked up at each click, so setTarget can replace it without connecting again.
    connect(button, &QAbstractButton::clicked, this, [this, kind] {
      if (const auto& action = actions_[kind]) action();
    });
    buttons_[kind] = button;
    updateButtonImage(kind);
    stackView_->layout()->addWidget(button);
  }
}

unsigned WindowWithCustomControls::styleMask() const {
  return styleMask_ | (isFullScreen() ? WindowStyleMask::fullScreen : 0u);
}

void WindowWithCustomControls::setStyleMask(unsigned styleMask) {
  // Read before the assignment; afterwards the old and new masks would compare equal.
  const unsigned old = this->styleMask();
  styleMask_ = styleMask & ~WindowStyleMask::fullScreen;
  applyStyleMaskChange(old);
}

void WindowWithCustomControls::applyStyleMaskChange(unsigned oldStyleMask) {
  shownStyleMask_ = styleMask();
  // Maximising sets no bit of the mask, so it stops here; the strips are then updated from
  // resizeEvent.
  if (shownStyleMask_ == oldStyleMask) return;
  updateButtonVisibility();
  placeResizeGrips();
}

void WindowWithCustomControls::updateButtonVisibility() {
  for (const auto& [kind, button] : buttons_) {
    button->setHidden(!(styleMask_ & flagOf(kind)));
    updateButtonImage(kind);
  }
}

void WindowWithCustomControls::setContentView(QWidget* view) {
  // Passing the current view again skips both blocks. Passing null only takes the old view out and
  // leaves the row hidden in the window.
  if (view != contentView_ && contentView_) {
    // The row comes back to the window before the old content view leaves.
    delete controlsLeadingConstraint_;
    delete controlsTopConstraint_;
    stackView_->hide();
    stackView_->setParent(this);
    contentView_->removeEventFilter(this);
    layout()->removeWidget(contentView_);
    contentView_->setParent(nullptr);
  }
  if (view && view != contentView_) {
    layout()->addWidget(view);
    view->show();
  }
  contentView_ = view;
  installControls();
  // Comes after the new view is added, which would otherwise lie above the strips; place() raises
  // them.
  placeResizeGrips();
}

void WindowWithCustomControls::installControls() {
  // With the row already in this content view its constraints stand, so repeated calls change
  // nothing.
  if (!contentView_ || stackView_->parentWidget() == contentView_) return;
  delete controlsLeadingConstraint_;
  delete controlsTopConstraint_;
  stackView_->setParent(contentView_);
  // setParent leaves a widget hidden, so the row has to be shown again.
  stackView_->show();
  stackView_->raise();
  contentView_->installEventFilter(this);
  controlsLeadingConstraint_ = new LayoutConstraint(stackView_, LayoutAttribute::leading, contentView_,
                                                    LayoutAttribute::leading, 1.0, controlsLeading_);
  controlsTopConstraint_ =
      new LayoutConstraint(stackView_, LayoutAttribute::top, contentView_, LayoutAttribute::top, 1.0, controlsTop_);
  LayoutConstraint::activate({controlsLeadingConstraint_, controlsTopConstraint_});
}

void WindowWithCustomControls::setControlsLeading(double leading) {
  // Kept as well as passed on: a value set before there is a content view is used when
  // installControls makes the constraint.
  controlsLeading_ = leading;
  if (controlsLeadingConstraint_) controlsLeadingConstraint_->setConstant(leading);
}

void WindowWithCustomControls::setControlsTop(double top) {
  controlsTop_ = top;
  if (controlsTopConstraint_) controlsTopConstraint_->setConstant(top);
}

void WindowWithCustomControls::setTarget(std::function<void()> action, NSWindowButton kind) {
  // An empty action is stored too, and then a click does nothing.
  if (buttons_.count(kind)) actions_[kind] = std::move(action);
}

// The key clicks the button at once, and only while the button shows.
void WindowWithCustomControls::setKeyEquivalent(const QString& key, NSWindowButton kind) {
  const auto found = buttons_.find(kind);
  if (found == buttons_.end()) return;
  // The earlier shortcut has to go, or its key would still press the button. On the first call
  // this deletes null, which does nothing.
  delete keyEquivalents_[kind];
  auto* shortcut = new QShortcut(keySequenceOf(key), this);
  CustomControlButton* button = found->second;
  connect(shortcut, &QShortcut::activated, button, [button] {
    if (button->isVisible()) button->click();
  });
  keyEquivalents_[kind] = shortcut;
}

void WindowWithCustomControls::performClose() {
  close();
}

void WindowWithCustomControls::miniaturize() {
  showMinimized();
}

void WindowWithCustomControls::zoom() {
  if (isMaximized()) {
    showNormal();
  } else {
    showMaximized();
  }
}

void WindowWithCustomControls::toggleFullScreen() {
  // Alt is tested first, so it takes precedence over leaving full screen as well.
  if (isOptionHeld()) {
    zoom();
  } else if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

bool WindowWithCustomControls::isOptionHeld() {
  return QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
}

void WindowWithCustomControls::updateButtonImage(NSWindowButton kind) {
  const auto found = buttons_.find(kind);
  if (found == buttons_.end()) return;
  // Both pictures start as the inactive one, so hovering changes nothing in an inactive window.
  // The minimise button also keeps it in full screen.
  QString main = QStringLiteral("window_btn_0");
  QString hovered = main;
  if (isActiveWindow()) {
    // Asks styleMask() because the stored styleMask_ never has this bit.
    const bool fullScreen = styleMask() & WindowStyleMask::fullScreen;
    switch (kind) {
      case NSWindowButton::closeButton:
        main = QStringLiteral("window_btn_red");
        hovered = QStringLiteral("window_btn_red_select");
        break;
      case NSWindowButton::miniaturizeButton:
        if (!fullScreen) {
          main = QStringLiteral("window_btn_yellow");
          hovered = QStringLiteral("window_btn_yellow_select");
        }
        break;
      case NSWindowButton::zoomButton:
        main = QStringLiteral("window_btn_green");
        // Outside full screen the picture follows Alt, matching toggleFullScreen, where a click
        // with Alt held zooms instead.
        hovered = fullScreen       ? QStringLiteral("window_btn_green_select-2")
                  : isOptionHeld() ? QStringLiteral("window_btn_green_select")
                                   : QStringLiteral("window_btn_green_select-1");
        break;
    }
  }
  found->second->setMainImage(ResourceImages::packageImage(main));
  found->second->setHoveredImage(ResourceImages::packageImage(hovered));
}

void WindowWithCustomControls::updateAllButtonImages() {
  for (NSWindowButton kind : kButtonKinds) updateButtonImage(kind);
}

void WindowWithCustomControls::onWindowKeyStateChanged() {
  updateAllButtonImages();
}

bool WindowWithCustomControls::eventFilter(QObject* watched, QEvent* event) {
  // Key events reach windows and widgets; an event posted from another
  // thread to anything else (MainThread's) is read only by its receiver.
  if (!watched->isWidgetType() && !watched->isWindowType()) return false;
  const QEvent::Type type = event->type();
  // The type is checked before the cast, which is valid only for key events. Presses and releases
  // both count, since either may change what isOptionHeld() returns.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && isActiveWindow() &&
      isModifierKey(static_cast<QKeyEvent*>(event)->key())) {
    updateAllButtonImages();
  } else if (watched == contentView_ && type == QEvent::ChildAdded) {
    // The buttons stay above everything else in the content view.
    stackView_->raise();
  }
  // Nothing is consumed: this filter sees the whole application's events, and returning true would
  // withhold them from their receivers.
  return false;
}

void WindowWithCustomControls::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // When this event arrives isFullScreen() already gives the new state, so the mask last applied
  // serves as the old one. Entering full screen with mask 15 compares 15 with 16399 (15 + 16384).
  if (event->type() == QEvent::WindowStateChange) applyStyleMaskChange(shownStyleMask_);
}

void WindowWithCustomControls::mousePressEvent(QMouseEvent* event) {
  if (movableByWindowBackground_ && event->button() == Qt::LeftButton) {
    event->accept();
    BackgroundWindowDrag::pressed(*this, *event);
    return;
  }
  QWidget::mousePressEvent(event);
}

void WindowWithCustomControls::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeResizeGrips();
}

void WindowWithCustomControls::placeResizeGrips() {
  // Needs the live state as well as the mask: a full-screen or maximised window is not to be
  // resized from its edges.
  const bool resizable = (styleMask_ & WindowStyleMask::resizable) && !isFullScreen() && !isMaximized();
  for (WindowResizeGrip* grip : resizeGrips_) {
    // The array starts out null and is filled late in the constructor, so a slot may have no strip
    // yet.
    if (!grip) continue;
    grip->setVisible(resizable);
    if (resizable) grip->place();
  }
}

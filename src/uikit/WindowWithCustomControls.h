#pragma once

#include "runtime/NotificationCenter.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/WindowStyle.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>

class CustomControlButton;
class QShortcut;
class WindowResizeGrip;

// A window without the system's frame that draws its own close, minimise
// and zoom buttons in a row near its top-left corner. Each button shows only
// when the style mask offers its action (closable, miniaturizable,
// resizable), and its images follow the window's active (key) state, full
// screen and the Alt (Option) key. The content view fills the window; the
// window resizes from its edges through the window system when it is
// resizable, and moves by its background when asked to.
class WindowWithCustomControls : public QWidget {
  Q_OBJECT

 public:
  WindowWithCustomControls(const QRect& contentRect, unsigned styleMask, QWidget* parent = nullptr);
  ~WindowWithCustomControls() override;

  QWidget* contentView() const { return contentView_; }
  // Shows `view` as the window's content and puts the buttons into it. A
  // content view that is replaced is handed back to the caller, unparented.
  virtual void setContentView(QWidget* view);

  // The mask the window was given, with the full-screen bit while it is in
  // full screen.
  unsigned styleMask() const;
  virtual void setStyleMask(unsigned styleMask);

  // The row that holds the buttons, made with the window.
  QWidget* stackView() const { return stackView_; }
  LayoutConstraint* controlsLeadingConstraint() const { return controlsLeadingConstraint_; }
  double controlsLeading() const { return controlsLeading_; }
  void setControlsLeading(double leading);
  LayoutConstraint* controlsTopConstraint() const { return controlsTopConstraint_; }
  double controlsTop() const { return controlsTop_; }
  void setControlsTop(double top);
  const std::map<NSWindowButton, CustomControlButton*>& buttons() const { return buttons_; }

  // What a button does when clicked, if the window has that button.
  virtual void setTarget(std::function<void()> action, NSWindowButton kind);
  // The key that presses a button ("\x1b" is Escape), if the window has it.
  virtual void setKeyEquivalent(const QString& key, NSWindowButton kind);

  bool isMovableByWindowBackground() const { return movableByWindowBackground_; }
  void setMovableByWindowBackground(bool movable) { movableByWindowBackground_ = movable; }
  virtual bool canBecomeKeyWindow() const { return true; }
  virtual bool canBecomeMainWindow() const { return false; }

  // The buttons' default actions. With Alt held, toggling full screen zooms
  // (maximises or restores) instead.
  void performClose();
  void miniaturize();
  void zoom();
  void toggleFullScreen();

  void updateButtonImage(NSWindowButton kind);
  void updateAllButtonImages();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  virtual void installControls();
  virtual void applyStyleMaskChange(unsigned oldStyleMask);
  virtual void onWindowKeyStateChanged();

 private:
  static bool isOptionHeld();
  void makeButtons();
  void updateButtonVisibility();
  void placeResizeGrips();

  QWidget* stackView_;
  QPointer<LayoutConstraint> controlsLeadingConstraint_;
  double controlsLeading_ = 24.0;
  QPointer<LayoutConstraint> controlsTopConstraint_;
  double controlsTop_ = 24.0;
  std::map<NSWindowButton, CustomControlButton*> buttons_;
  std::map<NSWindowButton, std::function<void()>> actions_;
  std::map<NSWindowButton, QPointer<QShortcut>> keyEquivalents_;
  QPointer<QWidget> contentView_;
  unsigned styleMask_;
  unsigned shownStyleMask_;
  bool movableByWindowBackground_ = false;
  std::array<WindowResizeGrip*, 8> resizeGrips_{};
  NotificationObserverScope observers_;
};

#pragma once

#include "appstyle/AppMainWindowListener.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/WindowWithCustomControls.h"

#include <QPointer>
#include <memory>

class QAction;
class QMouseEvent;
#include <QMenuBar>

// The application's single main window: frameless with its own title-bar
// buttons. Its listener (the diagram) gets every key press that reaches the
// window before the window's own handling; a path bar never takes the
// keyboard focus from the list that has it; and it offers its own
// full-screen command, titled after the window's state.
class AppMainWindow : public WindowWithCustomControls {
  Q_OBJECT

 public:
  static constexpr const char* kPathControlClassName = "ZVPathControl";

  AppMainWindow(const QRect& contentRect, unsigned styleMask, QWidget* parent = nullptr);
  ~AppMainWindow() override;

  // The title becomes the application's name (none gives an empty title).
  virtual void awakeFromNib();

  std::shared_ptr<AppMainWindowListener> listener() const { return listener_.lock(); }
  void setListener(const std::weak_ptr<AppMainWindowListener>& listener) { listener_ = listener; }

  // Gives `responder` the keyboard focus (none clears it); refuses a path
  // bar and answers false then.
  bool makeFirstResponder(QWidget* responder);
  bool canBecomeMainWindow() const override { return true; }

  // The full-screen command the menu shows; it toggles full screen.
  QAction* customToggleFullScreenAction() const { return customToggleFullScreenAction_; }
  void customToggleFullScreen();
  // Titles the full-screen command after the window's state; every item is
  // enabled.
  bool validateMenuItem(QAction* item);
  bool hasFullScreenMask() const;

  // The main menu, shown in the title-bar row after the window's buttons.
  QMenuBar* mainMenuBar() const { return mainMenuBar_; }
  void setMainMenuBar(QMenuBar* menuBar);
  // The menu bar ends before this view (the side panel): the menus that do
  // not fit go behind the bar's overflow button.
  void setMainMenuBarBoundary(QWidget* boundary);

  // Whether the widget is a path bar (or made from one).
  static bool isPathControl(const QObject* object);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onFocusChanged(QWidget* old, QWidget* now);
  void placeMainMenuBar();
  void mainMenuBarPressed(const QMouseEvent& press);
  static bool isOnShownMenuTitle(const QMenuBar& menuBar, QPoint point);

  std::weak_ptr<AppMainWindowListener> listener_;
  QAction* customToggleFullScreenAction_;
  bool restoringFocus_ = false;
  QPointer<QMenuBar> mainMenuBar_;
  QPointer<QWidget> menuBarBoundary_;
};

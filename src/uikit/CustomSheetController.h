#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class SheetEndWatcher;

// Shows a window as a custom sheet over its root window: the window becomes
// a child window of the root, centred on it and kept centred while either
// changes size; it takes the keyboard focus and takes it back whenever the
// root becomes active or the focus strays into the root's content; and the
// root's content is covered by a view that swallows input and, above it, a
// blur. The sheet ends through endSheet(), or by being closed, hidden or
// destroyed by any other means; either way the tear-down runs once.
//
// Make it with make(): while a sheet is up, the tear-down holds the
// controller, so it stays alive until the sheet has ended.
class CustomSheetController : public QObject, public std::enable_shared_from_this<CustomSheetController> {
  Q_OBJECT

 public:
  CustomSheetController(QWidget* rootWindow, std::function<void()> closeEvent = {}, QWidget* sheet = nullptr,
                        std::function<void()> completion = {});
  ~CustomSheetController() override;
  static std::shared_ptr<CustomSheetController> make(QWidget& rootWindow, std::function<void()> completion = {});

  QWidget* rootWindow() const { return rootWindow_; }
  // Set while a sheet is up; performs the tear-down.
  const std::function<void()>& closeEvent() const { return closeEvent_; }
  QWidget* sheet() const { return sheet_; }
  const std::function<void()>& completion() const { return completion_; }
  void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }

  // Shows `window` as the sheet; ignored while a sheet is up.
  void beginSheet(QWidget& window);
  // Runs the tear-down if a sheet is up.
  void endSheet();
  // Puts the sheet in the centre of the root window (only when it is not
  // there already).
  void recenterSheet();
  // The root window is being destroyed: the tear-down then leaves the root
  // alone and only takes the sheet out of it, so that the sheet survives.
  void rootWindowIsGoingAway();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void parentWindowSizeDidChange();
  void parentWindowDidBecomeKey();
  void presentedWindowDidResize();
  void keepFocusInSheet(QWidget* now);
  void addOverlay(QList<QPointer<QWidget>>& overlays);
  void startObserving(QWidget& window);
  void stopObserving();
  void tearDown(const QList<QPointer<QWidget>>& overlays);
  void focusSheet();

  QPointer<QWidget> rootWindow_;
  std::function<void()> closeEvent_;
  QPointer<QWidget> sheet_;
  std::function<void()> completion_;
  bool rootGoingAway_ = false;
  std::unique_ptr<SheetEndWatcher> sheetEndWatcher_;
  QList<QMetaObject::Connection> connections_;
};

#pragma once

#include "runtime/NotificationCenter.h"
#include "uikit/PresentableSheet.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

// What the queued sheet wrappers share: their listeners, their parent while
// shown, and the rule that a sheet ends only once. A waiting sheet whose
// window is asked to close ("zv_shouldBeClosedNotification") or destroyed
// leaves its queue unshown; what a shown one does then is the subclass's.
class QueuedSheet : public PresentableSheet, public std::enable_shared_from_this<QueuedSheet> {
 public:
  ~QueuedSheet() override;

  WeakDelegates<PresentableSheetListener>& listeners() override { return listeners_; }
  // The parent the sheet is shown on; null until shown and after it ended.
  QWidget* parentWindow() const { return parentWindow_; }
  bool isFinished() const { return finished_; }

 protected:
  explicit QueuedSheet(QWidget* window);

  // Call from the subclass's factory once the wrapper is owned by a shared
  // pointer: starts watching the window.
  void watchWindow();
  void setParentWindow(QWidget* parent) { parentWindow_ = parent; }
  bool isPresented() const { return presented_; }
  void setPresented() { presented_ = true; }
  // Ends the sheet once: runs `callCompletion`, tells the listeners, then
  // clears the parent.
  void finish(const std::function<void()>& callCompletion);

  // The window was asked to close while shown.
  virtual void closeRequestedWhileShown() {}
  // The waiting sheet leaves its queue unshown.
  virtual void withdraw() = 0;

 private:
  QPointer<QWidget> window_;
  WeakDelegates<PresentableSheetListener> listeners_;
  QPointer<QWidget> parentWindow_;
  bool presented_ = false;
  bool finished_ = false;
  NotificationObserverScope observation_;
  QMetaObject::Connection windowDestroyed_;
};

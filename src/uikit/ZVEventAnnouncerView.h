#pragma once

#include "runtime/NotificationCenter.h"
#include "uikit/ColoredView.h"
#include "uikit/TrackingArea.h"
#include "uikit/ZVEventAnnouncerViewDelegate.h"

#include <QCursor>
#include <memory>
#include <optional>

class WindowMoveObserver;

// A coloured view that keeps three flags (pressed, hovered, in the key
// window) and tells a weakly held delegate of every change, asks it to select
// when a click is released over the view, and can switch the cursor while the
// pointer is over it. It tracks the pointer from awakeFromNib() on; one never
// woken reports presses, releases and key-window changes but no hovering.
class ZVEventAnnouncerView : public ColoredView {
  Q_OBJECT

 public:
  explicit ZVEventAnnouncerView(QWidget* parent = nullptr);
  ~ZVEventAnnouncerView() override;

  std::shared_ptr<ZVEventAnnouncerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<ZVEventAnnouncerViewDelegate>& delegate) { delegate_ = delegate; }

  bool isPressed() const { return isPressed_; }
  bool isInKeyWindow() const { return isInKeyWindow_; }
  bool isHovered() const { return isHovered_; }
  // Stores the flag and announces it, also when it did not change.
  void setHovered(bool hovered);

  const std::optional<QCursor>& hoveredCusor() const { return hoveredCusor_; }
  void setHoveredCusor(std::optional<QCursor> cursor) { hoveredCusor_ = std::move(cursor); }

  bool trackMouseMovedEvents() const { return trackMouseMovedEvents_; }
  void setTrackMouseMovedEvents(bool track);

  bool isTrackingEnable() const { return isTrackingEnable_; }
  const std::optional<TrackingArea>& trackingArea() const { return trackingArea_; }

  // Finishes the set-up a layout gives its views: starts tracking the pointer.
  virtual void awakeFromNib();
  virtual void updateTrackingAreas();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  virtual void viewDidMoveToWindow();
  void userWindowDidResignKeyWithNotification(const Notification& notification);
  void userWindowDidBecomeKeyWithNotification(const Notification& notification);
  void updateTrackingArea();

 private:
  void announceKeyWindowState();
  bool isPointerOverVisibleBounds() const;
  template <typename Message>
  void tell(Message message);

  std::weak_ptr<ZVEventAnnouncerViewDelegate> delegate_;
  bool isPressed_ = false;
  bool isInKeyWindow_ = false;
  bool isHovered_ = false;
  std::optional<QCursor> hoveredCusor_;
  bool trackMouseMovedEvents_ = false;
  std::optional<TrackingArea> trackingArea_;
  bool isTrackingEnable_ = false;
  NotificationObserverScope observers_;
  WindowMoveObserver* windowMoves_;
};

#pragma once

#include "runtime/NotificationCenter.h"
#include "uikit/TrackingArea.h"

#include <QWidget>
#include <functional>
#include <optional>

class WindowMoveObserver;

// A view that keeps one flag, whether the pointer is over it while its window
// is key, and reports each real change to a callback. It tracks the pointer
// from awakeFromNib() on, and whenever tracking is switched on.
class NSHoveredView : public QWidget {
  Q_OBJECT

 public:
  enum class State {
    normal,
    hovered,
    disabled
  };

  explicit NSHoveredView(QWidget* parent = nullptr);
  ~NSHoveredView() override;

  const std::function<void(bool)>& onHoveredValueChanged() const { return onHoveredValueChanged_; }
  void setOnHoveredValueChanged(std::function<void(bool)> callback) { onHoveredValueChanged_ = std::move(callback); }

  bool isHovered() const { return isHovered_; }

  bool resetHoverOnHiding() const { return resetHoverOnHiding_; }
  void setResetHoverOnHiding(bool reset) { resetHoverOnHiding_ = reset; }

  bool isTrackingEnable() const { return isTrackingEnable_; }
  void setTrackingEnable(bool enable);
  const std::optional<TrackingArea>& trackingArea() const { return trackingArea_; }

  virtual void awakeFromNib();
  virtual void updateTrackingAreas();

  // Hiding and showing re-evaluates the hover flag when resetHoverOnHiding is
  // on (setHidden() ends here too).
  void setVisible(bool visible) override;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  virtual void viewDidMoveToWindow();
  virtual void viewDidUnhide();
  void userWindowDidResignKeyWithNotification(const Notification& notification);

 private:
  void makeTrackingArea();
  void setHoveredValue(bool hovered);
  void recomputeHover();

  std::function<void(bool)> onHoveredValueChanged_;
  bool isHovered_ = false;
  bool resetHoverOnHiding_ = false;
  std::optional<TrackingArea> trackingArea_;
  bool isTrackingEnable_ = true;
  NotificationObserverScope observers_;
  WindowMoveObserver* windowMoves_;
};

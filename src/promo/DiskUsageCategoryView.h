#pragma once

#include "uikit/TrackingArea.h"

#include <QColor>
#include <QWidget>
#include <optional>

class DiskUsageCategoryViewDelegate;

// A category tile's background: a rounded rectangle drawn in the look of its
// state (normal, under the pointer, pressed), that reports a click to its
// delegate. A release counts as a click wherever the pointer is, as long as
// the press was on the tile. The pointer and presses count only while the
// tile's window is active, and only once tracking is enabled; until then
// the tile always draws its normal look.
class DiskUsageCategoryView : public QWidget {
  Q_OBJECT

 public:
  // The look of one state. An absent colour leaves that part undrawn.
  struct UIConfigurator {
    std::optional<QColor> backgroundColor;
    double borderWidth = 0;
    std::optional<QColor> borderColor;
  };

  explicit DiskUsageCategoryView(QWidget* parent = nullptr);
  ~DiskUsageCategoryView() override;

  // 4 at first.
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  // Held, not owned: the tile's controller clears it before it goes.
  DiskUsageCategoryViewDelegate* delegate() const { return delegate_; }
  void setDelegate(DiskUsageCategoryViewDelegate* delegate) { delegate_ = delegate; }
  bool trackingEnabled() const { return trackingEnabled_; }
  void setTrackingEnabled(bool enabled) { trackingEnabled_ = enabled; }
  const std::optional<UIConfigurator>& normalStateConfigurator() const { return normalStateConfigurator_; }
  void setNormalStateConfigurator(std::optional<UIConfigurator> configurator);
  const std::optional<UIConfigurator>& hoverStateConfigurator() const { return hoverStateConfigurator_; }
  void setHoverStateConfigurator(std::optional<UIConfigurator> configurator);
  const std::optional<UIConfigurator>& clickStateConfigurator() const { return clickStateConfigurator_; }
  void setClickStateConfigurator(std::optional<UIConfigurator> configurator);

  bool isMouseOver() const { return isMouseOver_; }
  bool isMouseDown() const { return isMouseDown_; }
  const std::optional<TrackingArea>& trackingArea() const { return trackingArea_; }

  // The look drawn now: pressed before hovered before normal; always the
  // normal one while tracking is off.
  const std::optional<UIConfigurator>& currentStateConfigurator() const;

  // Starts tracking the pointer over the view, as a view placed in a layout
  // file does when it wakes.
  virtual void awakeFromNib();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void setMouseOver(bool over);
  void redrawIfTracking();

  double cornerRadius_ = 4;
  DiskUsageCategoryViewDelegate* delegate_ = nullptr;
  std::optional<TrackingArea> trackingArea_;
  bool isMouseOver_ = false;
  bool isMouseDown_ = false;
  bool trackingEnabled_ = false;
  std::optional<UIConfigurator> normalStateConfigurator_;
  std::optional<UIConfigurator> hoverStateConfigurator_;
  std::optional<UIConfigurator> clickStateConfigurator_;
};

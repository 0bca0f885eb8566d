#pragma once

#include "uikit/TrackingArea.h"

#include <QAbstractButton>
#include <QIcon>
#include <chrono>
#include <optional>

// One of a window's own title-bar buttons: an image button that shows its
// hovered image while the pointer is over it in the key window.
class CustomControlButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CustomControlButton(QWidget* parent = nullptr);

  const QIcon& mainImage() const { return mainImage_; }
  void setMainImage(const QIcon& image);
  const QIcon& hoveredImage() const { return hoveredImage_; }
  void setHoveredImage(const QIcon& image);
  bool isHovered() const { return isHovered_; }
  // The image on show: the hovered one while hovered, else the main one.
  const QIcon& displayedImage() const { return isHovered_ ? hoveredImage_ : mainImage_; }

  // Looks again whether the pointer is over the button in a window that is
  // not minimised. Runs by itself a short while after each click, so that a
  // button that minimised its window is not shown hovered when it returns.
  void refreshHoverState();
  void setHoverRefreshDelay(std::chrono::milliseconds delay) { hoverRefreshDelay_ = delay; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void setHovered(bool hovered);

  QIcon mainImage_;
  QIcon hoveredImage_;
  bool isHovered_ = false;
  TrackingArea trackingArea_;
  std::chrono::milliseconds hoverRefreshDelay_{100};
};

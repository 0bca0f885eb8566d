#pragma once

#include "appstyle/PopupWindowBackgroundStyle.h"
#include "uikit/NSViewWindowDraggable.h"

#include <QColor>
#include <optional>

// The dark, rounded background of the program's own small windows: a solid
// or image base, an optional header band with rounded top corners, an
// optional gradient border, all clipped to the rounded corners and framed
// by a thin border on top. A press on it moves the window.
class PopupWindowMainView : public NSViewWindowDraggable {
  Q_OBJECT

 public:
  struct PopupGradientBorderConfig {
    QColor firstColor;
    QColor secondColor;
    double lineWidth;
  };

  explicit PopupWindowMainView(QWidget* parent = nullptr);
  // A view placed at `frame` in its parent.
  explicit PopupWindowMainView(const QRect& frame, QWidget* parent = nullptr);

  double headerHeight() const { return headerHeight_; }
  void setHeaderHeight(double height);
  bool drawHeader() const { return drawHeader_; }
  void setDrawHeader(bool draw);
  PopupWindowBackgroundStyle bgStyleType() const { return bgStyleType_; }
  void setBgStyleType(PopupWindowBackgroundStyle style);
  bool drawSolidBase() const { return drawSolidBase_; }
  void setDrawSolidBase(bool draw);
  const QColor& solidBaseColor() const { return solidBaseColor_; }
  void setSolidBaseColor(const QColor& color);
  const QColor& headerColor() const { return headerColor_; }
  void setHeaderColor(const QColor& color);
  bool drawPopupBackground() const { return drawPopupBackground_; }
  void setDrawPopupBackground(bool draw);
  // Rounds the corners the view clips to and the header's top corners.
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  const std::optional<PopupGradientBorderConfig>& gradientBorderConfig() const { return gradientBorderConfig_; }
  void setGradientBorderConfig(std::optional<PopupGradientBorderConfig> config);
  // The colour of the thin frame; none leaves the frame's colour as it is.
  const std::optional<QColor>& solidBorder() const { return solidBorder_; }
  void setSolidBorder(std::optional<QColor> color);

  // The frame drawn over everything: its colour (none draws no frame), its
  // width and the corner radius the view clips to.
  const std::optional<QColor>& frameColor() const { return frameColor_; }
  double frameWidth() const { return frameWidth_; }
  double clipCornerRadius() const { return clipCornerRadius_; }

  virtual void setUp();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double headerHeight_;
  bool drawHeader_ = true;
  PopupWindowBackgroundStyle bgStyleType_ = PopupWindowBackgroundStyle::style_1;
  bool drawSolidBase_ = false;
  QColor solidBaseColor_;
  QColor headerColor_;
  bool drawPopupBackground_ = true;
  double cornerRadius_;
  std::optional<PopupGradientBorderConfig> gradientBorderConfig_;
  std::optional<QColor> solidBorder_;
  std::optional<QColor> frameColor_;
  double frameWidth_ = 0;
  double clipCornerRadius_ = 0;
};

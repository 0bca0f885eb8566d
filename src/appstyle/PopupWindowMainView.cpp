/*
 * Paints a popup's background in layers from the fields its setters store; a setter that changes
 * the look also asks for a repaint. Two radii are kept: clipCornerRadius_ shapes the clip and the
 * frame, cornerRadius_ the header and the gradient border. setUp and setCornerRadius bring them to
 * the same value, and a change to one alone would make the layers' corners differ.
 */
#include "appstyle/PopupWindowMainView.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/VSLDrawer.h"
#include "appstyle/VSLUIConstants.h"
#include "uikit/ColorExtra.h"

#include <QPainter>
#include <QPainterPath>

PopupWindowMainView::PopupWindowMainView(QWidget* parent)
    : NSViewWindowDraggable(parent),
      headerHeight_(VSLUIConstants::popupHeaderHeight),
      solidBaseColor_(ColorExtra::colorWithHexString(QStringLiteral("1E3047"))),
      headerColor_(nsColor(FigmaColor::dark_3_24percents)),
      cornerRadius_(VSLUIConstants::popupCornerRadius),
      solidBorder_(nsColor(FigmaColor::vsl_stroke_gradientcomponent0)) {
  // A virtual call from a constructor reaches this class's setUp, even when a subclass overrides
  // it.
  setUp();
}

PopupWindowMainView::PopupWindowMainView(const QRect& frame, QWidget* parent) : PopupWindowMainView(parent) {
  setGeometry(frame);
}

// Derives the clip radius and the frame from cornerRadius_ and solidBorder_, so both must be set
// before it runs. Calling it again puts the frame width back to 1.
void PopupWindowMainView::setUp() {
  clipCornerRadius_ = cornerRadius_;
  if (solidBorder_) frameColor_ = solidBorder_;
  frameWidth_ = 1.0;
}

void PopupWindowMainView::setHeaderHeight(double height) {
  headerHeight_ = height;
  update();
}

void PopupWindowMainView::setDrawHeader(bool draw) {
  drawHeader_ = draw;
  update();
}

void PopupWindowMainView::setBgStyleType(PopupWindowBackgroundStyle style) {
  bgStyleType_ = style;
  update();
}

void PopupWindowMainView::setDrawSolidBase(bool draw) {
  drawSolidBase_ = draw;
  update();
}

void PopupWindowMainView::setSolidBaseColor(const QColor& color) {
  solidBaseColor_ = color;
  update();
}

void PopupWindowMainView::setHeaderColor(const QColor& color) {
  headerColor_ = color;
  update();
}

void PopupWindowMainView::setDrawPopupBackground(bool draw) {
  drawPopupBackground_ = draw;
  update();
}

void PopupWindowMainView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  clipCornerRadius_ = radius;
  update();
}

void PopupWindowMainView::setGradientBorderConfig(std::optional<PopupGradientBorderConfig> config) {
  gradientBorderConfig_ = std::move(config);
  update();
}

void PopupWindowMainView::setSolidBorder(std::optional<QColor> color) {
  solidBorder_ = color;
  // With no colour, solidBorder() turns empty while frameColor_ keeps its last value: after red
  // and then none, the frame is still drawn red, so no repaint is needed.
  if (color) {
    frameColor_ = color;
    update();
  }
}

void PopupWindowMainView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  QPainterPath clip;
  clip.addRoundedRect(bounds, clipCornerRadius_, clipCornerRadius_);
  // The clip comes before the first fill, since the fills are plain rectangles that would
  // otherwise cover the rounded corners.
  painter.setClipPath(clip);
  if (drawSolidBase_) painter.fillRect(bounds, solidBaseColor_);
  // With both bases on, this one is painted over the solid colour, which then shows only where the
  // image lets it through.
  if (drawPopupBackground_) VSLDrawer::drawPopupBackground(painter, bgStyleType_, bounds);
  if (drawHeader_) {
    const QRectF header(0, 0, bounds.width(), headerHeight_);
    VSLDrawer::drawHeader(painter, Qt::transparent, headerColor_, Qt::transparent, header, QMarginsF(),
                          cornerRadius_);
  }
  if (gradientBorderConfig_) {
    VSLDrawer::strokeGradientBorder(painter, gradientBorderConfig_->firstColor, gradientBorderConfig_->secondColor,
                                    bounds, gradientBorderConfig_->lineWidth, cornerRadius_);
  }
  if (frameColor_ && frameWidth_ > 0) {
    // A pen is centred on its path, so the path moves in by half the width: at width 1 it lies 0.5
    // inside the bounds and the line covers 0 to 1. Without the inset the clip would cut off the
    // line's outer half.
    const double inset = frameWidth_ / 2;
    QPen pen(*frameColor_, frameWidth_);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), clipCornerRadius_, clipCornerRadius_);
  }
}

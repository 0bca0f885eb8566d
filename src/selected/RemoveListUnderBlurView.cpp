/*
 * Paints the review sheet's background as an image over the widget's bounds with a gradient border
 * on top. The constructor clips the widget with the same corner radius that the border is stroked
 * with, so the two must change together for the border to follow the edge.
 */
#include "selected/RemoveListUnderBlurView.h"

#include <QPainter>

#include "appstyle/FigmaColor.h"
#include "appstyle/VSLDrawer.h"
#include "appstyle/VSLUIConstants.h"
#include "uikit/RoundedCornersClip.h"

RemoveListUnderBlurView::RemoveListUnderBlurView(QWidget* parent) : NSViewWindowDraggable(parent) {
  RoundedCornersClip::install(*this, VSLUIConstants::largeCornerRadius);
}

void RemoveListUnderBlurView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  VSLDrawer::drawImage(painter, QStringLiteral("reviewAndRemoveBakground"), bounds);
  // The picture's own border, then the same border once more.
  VSLDrawer::strokeGradientBorder(painter, nsColor(FigmaColor::vsl_stroke_gradientcomponent0),
                                  nsColor(FigmaColor::vsl_stroke_gradientcomponent1), bounds, 0.5,
                                  VSLUIConstants::largeCornerRadius);
}

/*
 * Builds gradients from design colours and paints them across rectangles. The named gradients
 * differ only in their colours and in where the movable stop sits, and they all go through the
 * two-stop or three-stop builder. Painting turns an angle into a start and an end point around the
 * rectangle's centre; the diagonal form first works out the angle from the rectangle's proportions
 * and then paints the same way.
 */
#include "appstyle/Gradient.h"

#include <QLinearGradient>
#include <QtMath>
#include <cmath>

// The stops reach QGradient::setStops() unchanged, so they must lie between 0 and 1 in ascending
// order.
Gradient::Gradient(QGradientStops stops) : stops_(std::move(stops)) {}

// The colours are looked up here and stored as stops; painting does not look them up again. Before
// firstLocation the first colour is solid, since a linear gradient pads with its end colours.
Gradient Gradient::twoStopGradient(FigmaColor first, FigmaColor second, float firstLocation) {
  return Gradient({{firstLocation, nsColor(first)}, {1.0, nsColor(second)}});
}

Gradient Gradient::threeStopGradient(FigmaColor first, FigmaColor middle, FigmaColor last, float middleLocation) {
  return Gradient({{0.0, nsColor(first)}, {middleLocation, nsColor(middle)}, {1.0, nsColor(last)}});
}

Gradient Gradient::fillLayer2Gradient() {
  return threeStopGradient(FigmaColor::vsl_fill_layer2_gradientcomponent0, FigmaColor::vsl_fill_layer2_gradientcomponent1,
                           FigmaColor::vsl_fill_layer2_gradientcomponent2, 0.5276513f);
}

Gradient Gradient::strokeGradient() {
  return twoStopGradient(FigmaColor::vsl_stroke_gradientcomponent0, FigmaColor::vsl_stroke_gradientcomponent1, 0.0f);
}

Gradient Gradient::gradient1() {
  return twoStopGradient(FigmaColor::gradient_1_100percents_gradientcomponent0,
                         FigmaColor::gradient_1_100percents_gradientcomponent1, 0.0f);
}

// The blend starts late: along a run of 100 pixels the first colour stays solid for about 69.
Gradient Gradient::gradient2() {
  return twoStopGradient(FigmaColor::gradient_2_56percents_gradientcomponent0,
                         FigmaColor::gradient_2_56percents_gradientcomponent1, 0.6927083f);
}

Gradient Gradient::gradient3() {
  return threeStopGradient(FigmaColor::gradient_3_100percents_gradientcomponent0,
                           FigmaColor::gradient_3_100percents_gradientcomponent1,
                           FigmaColor::gradient_3_100percents_gradientcomponent2, 0.47916666f);
}

Gradient Gradient::dropAreaHighlightedGradient() {
  return threeStopGradient(FigmaColor::gradient_4_gradientcomponent0, FigmaColor::gradient_4_gradientcomponent1,
                           FigmaColor::gradient_4_gradientcomponent2, 0.48958334f);
}

Gradient Gradient::dropAreaGradient() {
  return threeStopGradient(FigmaColor::gradient_5_gradientcomponent0, FigmaColor::gradient_5_gradientcomponent1,
                           FigmaColor::gradient_5_gradientcomponent2, 0.5137444f);
}

Gradient Gradient::selectedSegmentGradient() {
  return twoStopGradient(FigmaColor::other_bg1_gradientcomponent0, FigmaColor::other_bg1_gradientcomponent1, 0.0f);
}

Gradient Gradient::popupFillLayer1Gradient() {
  return threeStopGradient(FigmaColor::popup_fill_layer1_gradientcomponent0,
                           FigmaColor::popup_fill_layer1_gradientcomponent1,
                           FigmaColor::popup_fill_layer1_gradientcomponent2, 0.33854166f);
}

Gradient Gradient::ppFillGradient() {
  return threeStopGradient(FigmaColor::pp_fill_gradientcomponent0, FigmaColor::pp_fill_gradientcomponent1,
                           FigmaColor::pp_fill_gradientcomponent2, 0.359375f);
}

Gradient Gradient::stroke4Gradient() {
  return threeStopGradient(FigmaColor::stroke_4_gradientcomponent0, FigmaColor::stroke_4_gradientcomponent1,
                           FigmaColor::stroke_4_gradientcomponent2, 0.47395834f);
}

void Gradient::drawInRect(QPainter& painter, const QRectF& rect, qreal angle) const {
  if (rect.isEmpty()) {
    return;
  }
  const qreal radians = qDegreesToRadians(angle);
  // Qt's y axis points down, so the upward component changes sign.
  const QPointF direction(std::cos(radians), -std::sin(radians));
  // Half the rectangle's extent along the direction, so that the end colours land on its outermost
  // corners or edges. For 200 by 100 at angle 0 it is 100, which runs from the left edge to the
  // right; at 90 it is 50, from the bottom edge to the top. Without the absolute values,
  // components of opposite sign would cancel out.
  const qreal halfSpan = (std::abs(rect.width() * direction.x()) + std::abs(rect.height() * direction.y())) / 2;
  QLinearGradient gradient(rect.center() - direction * halfSpan, rect.center() + direction * halfSpan);
  gradient.setStops(stops_);
  painter.fillRect(rect, gradient);
}

void Gradient::drawDiagonally(QPainter& painter, const QRectF& rect) const {
  if (const auto angle = diagonalAngle(rect)) {
    drawInRect(painter, rect, *angle);
  }
}

// The result is negative because the angle counts anticlockwise and the run goes down to the
// right. A square gives -45. A 200 by 100 rectangle gives about -26.6, where the half span is
// about 111.8, half its diagonal, so the gradient starts and ends exactly in the corners.
std::optional<qreal> Gradient::diagonalAngle(const QRectF& rect) {
  if (rect.height() <= 0) {
    return std::nullopt;
  }
  return -qRadiansToDegrees(std::atan(rect.height() / rect.width()));
}

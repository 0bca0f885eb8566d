#pragma once

#include "appstyle/PopupWindowBackgroundStyle.h"

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// The drawing routines of the newer dark backgrounds. Each draws with the
// painter of the view that calls it from its paintEvent, in that view's
// coordinates (y grows downwards); nothing is drawn with a painter that is
// not active. Insets are QMarginsF(left, top, right, bottom).
class VSLDrawer {
 public:
  // The popup fill image of the style ("popup_fill" or "pp_fill") scaled
  // into `rect`; nothing when the image is missing.
  static void drawPopupBackground(QPainter& painter, PopupWindowBackgroundStyle style, const QRectF& rect);
  // The named image scaled into `rect` (skipped when missing), then the
  // design's gradient border with line width 0.5 and corner radius 32.
  static void drawImage(QPainter& painter, const QString& name, const QRectF& rect);
  // A rounded border whose colour runs from `firstColor` at the top-left
  // corner to `secondColor` at the far corner. Only the rectangle's size
  // counts.
  static void strokeGradientBorder(QPainter& painter, const QColor& firstColor, const QColor& secondColor,
                                   const QRectF& rect, double lineWidth = 0.5, double cornerRadius = 32);
  // A panel with rounded top corners over a background: the rectangle is
  // filled with `background`, the panel with `fill`, its outline stroked
  // 1 pixel wide with `stroke`.
  static void drawHeader(QPainter& painter, const QColor& background, const QColor& fill, const QColor& stroke,
                         const QRectF& rect, const QMarginsF& insets, double cornerRadius);
  // A row with rounded top corners filled with `color` and outlined with the
  // design's three-colour gradient, 0.5 pixel wide.
  static void fillRoundedPath(QPainter& painter, const QRectF& rect, const QColor& color, const QMarginsF& insets,
                              double cornerRadius);

  // The outlines the routines above stroke.
  static QPainterPath gradientBorderPath(const QSizeF& size, double lineWidth, double cornerRadius);
  static QPainterPath headerPath(const QRectF& rect, const QMarginsF& insets, double cornerRadius);
  static QPainterPath roundedRowPath(const QRectF& rect, const QMarginsF& insets, double cornerRadius);
};

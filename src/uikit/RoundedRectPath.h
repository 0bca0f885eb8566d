#pragma once

#include <QPainterPath>
#include <QRectF>

// The outline of `rect` with four corners of their own radii (0: a square
// corner), in the order (left, top), (right, top), (right, bottom),
// (left, bottom) of Qt's coordinates. The path starts at the (left, bottom)
// corner, runs up the left edge first and is left open (a fill closes it).
// No corner is rounder than half the shorter side; an empty rectangle gives
// an empty path.
QPainterPath makeRoundedRectPath(const QRectF& rect, double r1, double r2, double r3, double r4);

#pragma once

#include <QRect>

class QPainter;

// The card behind an item row of the review list: a rounded rectangle inset
// 24 from the list's sides, with a hairline border. Drawn in the row's bounds
// whatever part of it is being painted.
class OperationItemRowView {
 public:
  static constexpr const char* kIdentifier = "OperationItemRowView";

  static void drawBackgroundInRect(QPainter& painter, const QRect& bounds);
  static void drawSelectionInRect(QPainter& painter, const QRect& bounds);
  // Rows are cards of their own: no separator.
  static void drawSeparatorInRect(QPainter&, const QRect&) {}
  // The card's outline within the row.
  static QRectF cardRect(const QRect& bounds);
};

#pragma once

#include <QRect>

class QPainter;

// The card behind a section header of the review list: inset 24 from the
// list's sides and 2 from the row's top and bottom, its top corners rounded.
class OperationsGroupRowView {
 public:
  static constexpr const char* kIdentifier = "OperationsGroupRowView";

  static void drawBackgroundInRect(QPainter& painter, const QRect& bounds);
  static void drawSelectionInRect(QPainter& painter, const QRect& bounds);
  static void drawSeparatorInRect(QPainter&, const QRect&) {}
  static bool isOpaque() { return false; }
};

#pragma once

#include <QWidget>

class QPainter;

#include "uikit/AttributedString.h"

// A read-only label that shows a styled text on one line, aligned across its
// width and, when the text is too long, truncated as the paragraph style of
// its first character says (a tail truncation ends in "…"). Text outside
// every styled range takes the label's own font and colour.
class StyledLineLabel : public QWidget {
 public:
  explicit StyledLineLabel(QWidget* parent = nullptr);

  const AttributedString& attributedStringValue() const { return value_; }
  void setAttributedStringValue(const AttributedString& value);
  QString stringValue() const { return value_.text; }
  // The text as it shows at the label's width now.
  QString shownText() const;

  // Draws `value` on one line across `rect`, aligned and shortened as its
  // paragraph style says and centred in height, clipped to `rect`; text
  // without a font of its own takes `font`.
  static void drawLine(QPainter& painter, const AttributedString& value, const QFont& font, const QRectF& rect);

  // As wide as the whole text, as high as its line.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal lineHeight() const;

  AttributedString value_;
};

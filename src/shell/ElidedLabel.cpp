/*
 * Keeps the full text apart from the shortened one that QLabel holds, and cuts it anew whenever
 * the text or the size changes.
 */
#include "shell/ElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

#include "uikit/ToolTipText.h"

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
  fullText_ = text;
  // The cut text may stay the same while the full width changes, so the layout is told here.
  updateGeometry();
  elide();
}

void ElidedLabel::clear() { setText(QString()); }

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  return QSize(metrics.horizontalAdvance(fullText_) + margins.left() + margins.right() + 2 * margin(),
               QLabel::sizeHint().height());
}

// Zero width lets a layout shrink the label below its text.
QSize ElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  const QString shown = fontMetrics().elidedText(fullText_, Qt::ElideRight, std::max(0, contentsRect().width()));
  // The qualified call matters: this class's own setText would recurse and lose the full text.
  QLabel::setText(shown);
  setToolTip(shown == fullText_ ? QString() : ToolTipText::plain(fullText_, *this));
}

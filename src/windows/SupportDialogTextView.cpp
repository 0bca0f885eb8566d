/*
 * A plain text editor that draws its own placeholder while it is empty. onTextChanged keeps
 * isEmpty_ in step with the document, and paintEvent reads it to draw the placeholder over the
 * base painting, at the place where typed text begins.
 */
#include "windows/SupportDialogTextView.h"

#include <QPainter>

#include "uikit/ButtonTitleLayout.h"
#include "uikit/ZVCocoaPackageDrawing.h"

SupportDialogTextView::SupportDialogTextView(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  // The text begins where the placeholder is drawn.
  document()->setDocumentMargin(0);
  setViewportMargins(kPlaceholderOrigin.x(), kPlaceholderOrigin.y(), kPlaceholderOrigin.x(), 13);
  QPalette colors = palette();
  // A transparent base lets whatever lies behind the editor show through.
  colors.setColor(QPalette::Base, Qt::transparent);
  setPalette(colors);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  connect(this, &QPlainTextEdit::textChanged, this, &SupportDialogTextView::onTextChanged);
}

void SupportDialogTextView::setPlaceholderAttrString(std::optional<AttributedString> placeholder) {
  placeholderAttrString_ = std::move(placeholder);
  // The placeholder is painted on the viewport, so that is the widget to repaint.
  viewport()->update();
}

void SupportDialogTextView::setTextColor(const QColor& color) {
  QPalette colors = palette();
  colors.setColor(QPalette::Text, color);
  setPalette(colors);
}

void SupportDialogTextView::onTextChanged() {
  const bool empty = document()->isEmpty();
  if (empty == isEmpty_) return;
  isEmpty_ = empty;
  // Asks for a full repaint only when emptiness flips, as the repaint of an edit need not cover
  // the whole placeholder.
  viewport()->update();
}

void SupportDialogTextView::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!isEmpty_ || !placeholderAttrString_) return;
  QPainter painter(viewport());
  // The origin is the view's; the viewport starts at its margins.
  const QPoint origin = kPlaceholderOrigin - viewport()->pos();
  // Drawn from the top of that rectangle, as the first line of text.
  const QSizeF natural = ButtonTitleLayout::size(*placeholderAttrString_, font());
  // The height is the text's own, cut to the room left below the origin.
  const QRectF frame(origin, QSizeF(width() - kPlaceholderOrigin.x(),
                                    std::min<qreal>(natural.height(), height() - kPlaceholderOrigin.y())));
  ZVCocoaPackage::drawWithDisabledFontSmoothing(
      painter, [&] { ButtonTitleLayout::draw(painter, *placeholderAttrString_, font(), frame); });
}

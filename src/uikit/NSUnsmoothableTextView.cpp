#include "uikit/NSUnsmoothableTextView.h"

#include "uikit/QXFont.h"

#include <QTextDocument>

NSUnsmoothableTextView::NSUnsmoothableTextView(QWidget* parent) : LinkToolTipTextView(parent) {
  setTextInteractionFlags(Qt::LinksAccessibleByMouse);
}

void NSUnsmoothableTextView::paintEvent(QPaintEvent* event) {
  // The text's fonts take their smoothing from the document's default font
  // unless a range sets its own; a text shown since the last drawing gets
  // it here, before anything of it is drawn.
  QTextDocument* text = document();
  const QFont font = text->defaultFont();
  if (!(font.styleStrategy() & QFont::NoSubpixelAntialias)) text->setDefaultFont(QXFont::withoutFontSmoothing(font));
  LinkToolTipTextView::paintEvent(event);
}

/*
 * Turns a text browser into a passive label with links; the work sits in a static function so that
 * other browsers can get it too.
 */
#include "uikit/UneditableTextView.h"

UneditableTextView::UneditableTextView(QWidget* parent) : LinkToolTipTextView(parent) { makeUneditable(*this); }

void UneditableTextView::makeUneditable(QTextBrowser& view) {
  view.setReadOnly(true);
  // Clicks still emit anchorClicked, but the browser does not navigate.
  view.setOpenLinks(false);
  view.setOpenExternalLinks(false);
  view.setFocusPolicy(Qt::NoFocus);
  // Must follow setReadOnly, which resets these flags to ones that allow selecting.
  view.setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  view.setContextMenuPolicy(Qt::NoContextMenu);
  view.setFrameShape(QFrame::NoFrame);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setLineWrapMode(QTextEdit::WidgetWidth);
  view.viewport()->setAutoFillBackground(false);
  view.setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
  view.document()->setDocumentMargin(0);
}

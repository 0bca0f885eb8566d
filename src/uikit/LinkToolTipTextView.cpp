/*
 * Answers tool tip requests over the text with the address of the link under the pointer and
 * leaves other viewport events to QTextBrowser.
 */
#include "uikit/LinkToolTipTextView.h"

#include <QHelpEvent>
#include <QToolTip>

LinkToolTipTextView::LinkToolTipTextView(QWidget* parent) : QTextBrowser(parent) {}

void LinkToolTipTextView::setDisplaysLinkToolTips(bool displays) {
  displaysLinkToolTips_ = displays;
  if (!displays) QToolTip::hideText();
}

bool LinkToolTipTextView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTextBrowser::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString link = displaysLinkToolTips_ ? anchorAt(help->pos()) : QString();
  // Switched off counts as being off a link, so a tip still showing goes too.
  if (link.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), link, viewport());
  }
  return true;
}

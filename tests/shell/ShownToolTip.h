#pragma once

#include <QString>
#include <QTextDocument>

// What a tool tip of `tip` reads as the tip shows it: a tip that looks like
// markup is read as markup.
inline QString shownToolTip(const QString& tip) {
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

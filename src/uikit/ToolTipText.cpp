#include "uikit/ToolTipText.h"

#include <QTextDocument>

namespace ToolTipText {

QString plain(const QString& text) {
  if (text.isEmpty()) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString wrapped(const QString& text) { return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal); }

}  // namespace ToolTipText

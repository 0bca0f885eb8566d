#include "appstyle/MultilineWordWrapTextField.h"

MultilineWordWrapTextField::MultilineWordWrapTextField(QWidget* parent)
    : MultilineWordWrapTextField(QString(), parent) {}

MultilineWordWrapTextField::MultilineWordWrapTextField(const QString& text, QWidget* parent) : QLabel(parent) {
  // Names and paths go in as they are, never read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setText(text);
}

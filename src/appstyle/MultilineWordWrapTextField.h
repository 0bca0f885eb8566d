#pragma once

#include <QLabel>

// The multi-line label of the layouts: plain text wrapped at words, as many
// lines as its height holds. Otherwise an ordinary label.
class MultilineWordWrapTextField : public QLabel {
  Q_OBJECT

 public:
  explicit MultilineWordWrapTextField(QWidget* parent = nullptr);
  explicit MultilineWordWrapTextField(const QString& text, QWidget* parent = nullptr);
};

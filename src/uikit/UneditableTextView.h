#pragma once

#include <QTextBrowser>

// A text view that shows a text and its links and nothing more: it never
// takes the keyboard focus, never selects, has no frame, scroll bars,
// background or context menu, and leaves link clicks to its owner.
class UneditableTextView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit UneditableTextView(QWidget* parent = nullptr);
};

#pragma once

#include "uikit/LinkToolTipTextView.h"

// A text view that shows a text and its links and nothing more: it never
// takes the keyboard focus, never selects, has no frame, scroll bars,
// background or context menu, and leaves link clicks to its owner.
class UneditableTextView : public LinkToolTipTextView {
  Q_OBJECT

 public:
  explicit UneditableTextView(QWidget* parent = nullptr);

  // Gives `view` that behaviour.
  static void makeUneditable(QTextBrowser& view);
};

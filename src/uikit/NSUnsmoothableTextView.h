#pragma once

#include "uikit/LinkToolTipTextView.h"

// A text view that draws its text without font smoothing (grey-scale edges,
// no sub-pixel colour fringes) and never selects any of it.
class NSUnsmoothableTextView : public LinkToolTipTextView {
  Q_OBJECT

 public:
  explicit NSUnsmoothableTextView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

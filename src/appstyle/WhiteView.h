/*
 * Sets its white background while being constructed, so creating the view is enough.
 */
#pragma once

#include "uikit/ColoredView.h"

// A white background.
class WhiteView : public ColoredView {
  Q_OBJECT

 public:
  explicit WhiteView(QWidget* parent = nullptr) : ColoredView(parent) { awakeFromNib(); }

  void awakeFromNib() { setBackgroundColor(QColor(Qt::white)); }
};

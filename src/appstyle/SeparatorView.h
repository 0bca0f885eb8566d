#pragma once

#include "appstyle/FigmaColor.h"
#include "uikit/ColoredView.h"

// A separator line in the design's separator colour.
class SeparatorView : public ColoredView {
  Q_OBJECT

 public:
  explicit SeparatorView(QWidget* parent = nullptr) : ColoredView(parent) { awakeFromNib(); }

  void awakeFromNib() { setBackgroundColor(nsColor(FigmaColor::dark_2_40percents)); }
};

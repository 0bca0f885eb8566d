#pragma once

#include "appstyle/NSScrollViewNotScrollable.h"

// The scroll view of the illustration's sections list: it never scrolls with
// the wheel or the trackpad, and shows no scroll bars or frame.
class GASectionListScrollView : public NSScrollViewNotScrollable {
  Q_OBJECT

 public:
  explicit GASectionListScrollView(QWidget* parent = nullptr);
};

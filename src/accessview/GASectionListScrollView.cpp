/*
 * Strips the frame and scroll bars and leaves sizing the inner widget to its owner.
 */
#include "accessview/GASectionListScrollView.h"

GASectionListScrollView::GASectionListScrollView(QWidget* parent) : NSScrollViewNotScrollable(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
}

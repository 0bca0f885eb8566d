/*
 * Swaps in its own text view from its constructor, where the override of makeTextView is already
 * in effect.
 */
#include "uikit/ZVUnsmoothableTextViewContainer.h"

ZVUnsmoothableTextViewContainer::UneditableUnsmoothableTextView::UneditableUnsmoothableTextView(QWidget* parent)
    : NSUnsmoothableTextView(parent) {
  setFocusPolicy(Qt::NoFocus);
}

ZVUnsmoothableTextViewContainer::ZVUnsmoothableTextViewContainer(QWidget* parent) : ZVTextViewContainer(parent) {
  useTextViewOfSubclass();
}

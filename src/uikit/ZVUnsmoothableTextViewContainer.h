#pragma once

#include "uikit/NSUnsmoothableTextView.h"
#include "uikit/ZVTextViewContainer.h"

// The text view container whose text is drawn without font smoothing.
class ZVUnsmoothableTextViewContainer : public ZVTextViewContainer {
  Q_OBJECT

 public:
  // Never takes the keyboard focus.
  class UneditableUnsmoothableTextView : public NSUnsmoothableTextView {
   public:
    explicit UneditableUnsmoothableTextView(QWidget* parent = nullptr);
  };

  explicit ZVUnsmoothableTextViewContainer(QWidget* parent = nullptr);

 protected:
  LinkToolTipTextView* makeTextView() override { return new UneditableUnsmoothableTextView; }
};

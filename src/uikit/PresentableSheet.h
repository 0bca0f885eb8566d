#pragma once

#include "foundation/WeakDelegates.h"

class PresentableSheet;
class QWidget;

// Told when a queued sheet has ended.
class PresentableSheetListener {
 public:
  virtual ~PresentableSheetListener() = default;
  virtual void sheetDidEnd(PresentableSheet& sheet) = 0;
};

// A sheet waiting in, or shown from, a parent window's sheet queue. It ends
// once: when the user or the program ends it, when its window is closed,
// hidden or destroyed, or when its parent goes away; then it calls its own
// completion and tells its listeners.
class PresentableSheet {
 public:
  virtual ~PresentableSheet() = default;

  virtual WeakDelegates<PresentableSheetListener>& listeners() = 0;
  // Shows the sheet on `parent`.
  virtual void present(QWidget& parent) = 0;
  // The parent window is being destroyed: a shown sheet is taken out of it
  // and ends, a waiting one ends unshown; either with a cancel result.
  virtual void parentWindowDidGoAway() = 0;
};

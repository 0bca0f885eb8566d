#pragma once

// Told when the user double-clicks a preview.
class SimpleQuickLookPreviewViewDelegate {
 public:
  virtual ~SimpleQuickLookPreviewViewDelegate() = default;
  virtual void showQuicklookInNewWindow() = 0;
};

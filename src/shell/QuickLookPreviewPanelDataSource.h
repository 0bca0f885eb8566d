#pragma once

#include <QUrl>
#include <optional>

class QuickLookPreviewPanel;

// Gives the preview panel its items.
class QuickLookPreviewPanelDataSource {
 public:
  virtual ~QuickLookPreviewPanelDataSource() = default;
  virtual int numberOfPreviewItemsInPreviewPanel(QuickLookPreviewPanel& panel) = 0;
  // The item at the index, or none.
  virtual std::optional<QUrl> previewItemAtIndex(QuickLookPreviewPanel& panel, int index) = 0;
};

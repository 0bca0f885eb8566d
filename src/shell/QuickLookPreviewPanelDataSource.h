#pragma once

#include <QString>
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
  // The title shown for the item at the index; empty for its file name.
  virtual QString previewItemTitleAtIndex(QuickLookPreviewPanel&, int) { return QString(); }
};

#pragma once

#include <QImage>
#include <QUrl>

class QEvent;
class QuickLookPreviewPanel;

// Answers the preview panel's questions about events and pictures.
class QuickLookPreviewPanelDelegate {
 public:
  virtual ~QuickLookPreviewPanelDelegate() = default;
  // True when the event was handled and the panel must not act on it.
  virtual bool previewPanelHandleEvent(QuickLookPreviewPanel& panel, QEvent* event) = 0;
  // The picture the panel shows while it opens for the item; null for none.
  virtual QImage transitionImageForPreviewItem(QuickLookPreviewPanel& panel, const QUrl& item) = 0;
};

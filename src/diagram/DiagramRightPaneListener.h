#pragma once

#include <QUrl>

// What the right pane tells the diagram controller.
class DiagramRightPaneListener {
 public:
  virtual ~DiagramRightPaneListener() = default;
  // An element of the path bar was clicked.
  virtual void onPathComponentPressedWithUrl(const QUrl& url) = 0;
  // The pane's start-scan control was used.
  virtual void rightPanelStartScanSelectedItem() = 0;
};

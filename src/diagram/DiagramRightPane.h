#pragma once

#include <memory>

class BiggestFilesController;
class DiagramFolderBrowser;
class DiagramRightPaneListener;
class FolderSystemItem;
class RootViewState;
class VolumeFolderProtocol;

// The right pane of the main window as the diagram uses it: the path bar,
// the folder browser, the biggest-files list and the segment switch between
// the information panel (0) and the biggest files (1).
class DiagramRightPane {
 public:
  virtual ~DiagramRightPane() = default;

  // Kept weakly.
  virtual void setListener(std::weak_ptr<DiagramRightPaneListener> listener) = 0;
  // Shows `root` (a tree folder, or null) with its saved view state (or null).
  virtual void setRoot(FolderSystemItem* root, std::shared_ptr<RootViewState> state) = 0;
  virtual void updatePathWithRoot(const std::shared_ptr<VolumeFolderProtocol>& root) = 0;
  virtual std::shared_ptr<DiagramFolderBrowser> outlineVC() = 0;
  virtual std::shared_ptr<BiggestFilesController> biggestVC() = 0;
  // The segment the pane's segment control shows, and selecting one.
  virtual int selectedSegment() const = 0;
  virtual void setSelectedSegment(int segment) = 0;
};

#pragma once

#include <memory>

class FolderSystemItem;
class VolumeFolderProtocol;

// A saved view state of one root (what the right pane showed for it); its
// content belongs to the main window.
class RootViewState {
 public:
  virtual ~RootViewState() = default;
};

// The per-root view-state store of the main window.
class DiagramStateStore {
 public:
  virtual ~DiagramStateStore() = default;
  // Records the root as the current one.
  virtual void saveRoot(const std::shared_ptr<VolumeFolderProtocol>& root) = 0;
  // The state saved for a tree folder (or null), or null.
  virtual std::shared_ptr<RootViewState> getStateObjectForRoot(FolderSystemItem* root) = 0;
};

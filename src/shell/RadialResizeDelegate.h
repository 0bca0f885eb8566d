#pragma once

#include "shell/ResizePanelView.h"

#include <memory>

class RadialController;

// Makes the diagram the side-panel splitter's delegate: the diagram hides
// its marks while the panel is resized and restores them afterwards.
class RadialResizeDelegate : public ResizePanelViewDelegate {
 public:
  // Held weakly.
  explicit RadialResizeDelegate(std::weak_ptr<RadialController> diagram) : diagram_(std::move(diagram)) {}

  void resizePanelViewWillResize(ResizePanelView* view) override;
  void resizePanelViewDidResize(ResizePanelView* view) override;

 private:
  std::weak_ptr<RadialController> diagram_;
};

/*
 * Passes the start and end of a resize on to the diagram, and does nothing once the diagram is
 * gone.
 */
#include "shell/RadialResizeDelegate.h"

#include "diagram/RadialController.h"

void RadialResizeDelegate::resizePanelViewWillResize(ResizePanelView*) {
  if (auto diagram = diagram_.lock()) diagram->hideSelectionDuringLiveResize();
}

void RadialResizeDelegate::resizePanelViewDidResize(ResizePanelView*) {
  if (auto diagram = diagram_.lock()) diagram->showSelectionAfterLiveResize();
}

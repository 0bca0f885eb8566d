#pragma once

class SignedIconsToolBarItemViewController;

// Told when a toolbar tab is clicked. Only the toolbar adopts it; a tab holds
// its delegate without owning it (the toolbar owns its tabs).
class SignedIconsToolBarItemViewControllerDelegate {
 public:
  virtual ~SignedIconsToolBarItemViewControllerDelegate() = default;
  virtual void itemDidRequestSelection(SignedIconsToolBarItemViewController& item) = 0;
};

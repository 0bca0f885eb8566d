#pragma once

#include "foundation/DescriptiveTreeItemImp.h"

// The common controls' links for the link registry: "About" with the About
// window's 18 links, then "Privacy Policy" with the acceptance window's two.
// Built afresh on each construction.
class ZVCommonCocoaControlsLinks : public DescriptiveTreeItemImp {
 public:
  ZVCommonCocoaControlsLinks();
};

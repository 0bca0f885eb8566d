#pragma once

#include "foundation/DescriptiveTreeItemImp.h"

// The links of the software-update mechanism: the update feed.
class UpdateFeedLinks : public DescriptiveTreeItemImp {
 public:
  static std::shared_ptr<UpdateFeedLinks> create();

  UpdateFeedLinks();
};

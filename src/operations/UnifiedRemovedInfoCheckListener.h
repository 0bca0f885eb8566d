#pragma once

#include <memory>
#include <vector>

#include "foundation/Error.h"

class UnifiedRemoveErrorInfo;

// How the retry as root reports back to whoever handed it refused items.
class UnifiedRemovedInfoCheckListener {
 public:
  virtual ~UnifiedRemovedInfoCheckListener() = default;
  // The records of the items the retry removed, just before its completion.
  virtual void didRemove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>& infos) = 0;
  // The user refused the rights the retry needed.
  virtual void didNotGrantControl(const Error& error) = 0;
};

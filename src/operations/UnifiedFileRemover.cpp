#include "operations/UnifiedFileRemover.h"

UnifiedFileRemover& UnifiedFileRemover::shared() {
  static UnifiedFileRemover instance;
  return instance;
}

void UnifiedFileRemover::remove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>&,
                                std::weak_ptr<UnifiedRemovedInfoCheckListener>, std::function<void()> completion) {
  if (completion) completion();
}

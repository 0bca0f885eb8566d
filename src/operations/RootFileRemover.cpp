#include "operations/RootFileRemover.h"

void RootFileRemover::remove(std::vector<std::shared_ptr<FinderRemoverItem>>,
                             std::vector<std::shared_ptr<FinderRemoverItem>>,
                             std::shared_ptr<UnifiedRemovedInfoCheckListener>, std::function<void()> completion) {
  if (completion) completion();
}

#pragma once

#include <functional>
#include <memory>
#include <vector>

class FinderRemoverItem;
class UnifiedRemovedInfoCheckListener;

// Coordinates the second attempt with administrator rights: one remover per
// non-empty list, run one after the other on the main thread; the items they
// removed are reported once, then the completion is called.
class RootFileRemover {
 public:
  virtual ~RootFileRemover() = default;

  // Called on the main thread. Returns at once.
  virtual void remove(std::vector<std::shared_ptr<FinderRemoverItem>> toTrashItems,
                      std::vector<std::shared_ptr<FinderRemoverItem>> permanentItems,
                      std::shared_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion);
};

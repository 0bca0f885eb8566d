#pragma once

#include <functional>
#include <memory>
#include <vector>

class UnifiedRemoveErrorInfo;
class UnifiedRemovedInfoCheckListener;

// The door to the second attempt, with administrator rights, at items the
// Trash refused. For now no item is retried: the completion comes at once
// and nothing is reported removed.
class UnifiedFileRemover {
 public:
  static UnifiedFileRemover& shared();

  // Hands the refused items over; returns at once. The listener hears of
  // the items removed; the completion is called in every case.
  void remove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>& infos,
              std::weak_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion);

 private:
  UnifiedFileRemover() = default;
};

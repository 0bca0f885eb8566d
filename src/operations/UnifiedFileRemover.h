#pragma once

#include <functional>
#include <memory>
#include <vector>

class RootFileRemover;
class UnifiedRemoveErrorInfo;
class UnifiedRemovedInfoCheckListener;

// The door to the second attempt, with administrator rights, at items the
// Trash refused: classifies each, keeps those root can help, sorts them by
// removal mode and hands both lists to the root remover on the main thread.
// Items the user's own rights moved into her Trash that hold what was
// another user's go along with the Trash's list, to be handed over to her.
class UnifiedFileRemover {
 public:
  // The one instance, with a root remover made on the main thread when it
  // is first needed.
  static UnifiedFileRemover& shared();
  // An instance handing its lists to `rootRemover` (for tests); it must
  // outlive the hand-overs it has queued on the main thread.
  explicit UnifiedFileRemover(std::shared_ptr<RootFileRemover> rootRemover);

  // Classifies on the calling thread, hands over on the main thread and
  // returns at once. The listener hears of the items removed; the
  // completion is called in every case.
  void remove(const std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>& infos,
              std::weak_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion);

 private:
  UnifiedFileRemover() = default;
  // Main thread only.
  RootFileRemover& rootRemover();

  std::shared_ptr<RootFileRemover> rootRemover_;
};

#pragma once

#include <memory>
#include <vector>

#include "foundation/Error.h"

class FinderRemover;
class FinderRemoverItem;

// How a remover reports. For one run: the refusals that apply (in this
// order), then the removed items once, then the end once; all on the main
// thread.
class FinderRemoverListener {
 public:
  virtual ~FinderRemoverListener() = default;
  // The script task did not run: the administrator password was refused.
  virtual void onUserWasnotAllowedExecuteRemover(FinderRemover& remover) = 0;
  // The script task failed because the user did not let it control the
  // file manager.
  virtual void onUserNotGrantedControlToFinder(FinderRemover& remover, const Error& error) = 0;
  // The items the remover's check found removed, possibly none.
  virtual void onRemover(FinderRemover& remover, const std::vector<std::shared_ptr<FinderRemoverItem>>& removed) = 0;
  // The remover reports nothing more.
  virtual void onRemoverFinished(FinderRemover& remover) = 0;
};

#pragma once

#include <memory>

#include "operations/CollectionAction.h"

class ActionTypeMenuListener;

// What the operations model needs of the action menu that the Selected list
// shares with the review sheet: the current action, and a place in its list
// of listeners (held weakly; listeners that went away are skipped).
class ActionTypeMenu {
 public:
  virtual ~ActionTypeMenu() = default;
  virtual CollectionAction action() const = 0;
  virtual void addWithListener(std::weak_ptr<ActionTypeMenuListener> listener) = 0;
};

#pragma once

class ActionTypeMenu;

// Told when the user picks an action in the action menu, even the action that
// was already current.
class ActionTypeMenuListener {
 public:
  virtual ~ActionTypeMenuListener() = default;
  virtual void actionTypeMenuControllerDidChangeAction(ActionTypeMenu& controller) = 0;
};

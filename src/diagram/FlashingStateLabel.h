#pragma once

// The label that shows the Selected list's current operation state (see
// CollectionOperationListener for the states).
class FlashingStateLabel {
 public:
  virtual ~FlashingStateLabel() = default;
  virtual int currentState() const = 0;
  // Shows that state: its text, flashing while an operation runs.
  virtual void configureWith(int state) = 0;
  virtual void setHidden(bool hidden) = 0;
};

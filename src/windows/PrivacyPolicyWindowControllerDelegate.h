#pragma once

class PrivacyPolicyWindowController;

// Told which button of the privacy window was pressed.
class PrivacyPolicyWindowControllerDelegate {
 public:
  virtual ~PrivacyPolicyWindowControllerDelegate() = default;
  // True for Accept, false for Quit.
  virtual void privacyPolicyWindowUserDidDecisionTo(bool accepted, PrivacyPolicyWindowController& wc) = 0;
};

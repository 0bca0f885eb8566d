#pragma once

class PrivacyPolicyWindowControllerDelegate;
class QWidget;

// What a presenter needs of the privacy window's controller.
class PrivacyPolicyWindowController {
 public:
  virtual ~PrivacyPolicyWindowController() = default;
  // Held weakly: the owner keeps it alive while it is set.
  virtual PrivacyPolicyWindowControllerDelegate* delegate() const = 0;
  virtual void setDelegate(PrivacyPolicyWindowControllerDelegate* delegate) = 0;
  virtual QWidget* window() const = 0;
};

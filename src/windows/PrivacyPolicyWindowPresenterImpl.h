#pragma once

#include "windows/PrivacyPolicyWindowControllerDelegate.h"
#include "windows/PrivacyPolicyWindowPresenter.h"

#include <memory>

class PrivacyPolicyWindowController;

// Shows the privacy window as a sheet and hands each decision to the
// completion it was last given. It makes its window once and reuses it;
// what Quit and Accept mean is the completion's owner's to decide.
class PrivacyPolicyWindowPresenterImpl : public PrivacyPolicyWindowPresenter,
                                         public PrivacyPolicyWindowControllerDelegate {
 public:
  // The window from PrivacyPolicyFactory.
  PrivacyPolicyWindowPresenterImpl();
  explicit PrivacyPolicyWindowPresenterImpl(std::unique_ptr<PrivacyPolicyWindowController> privacyPolicyWC);
  ~PrivacyPolicyWindowPresenterImpl() override;

  PrivacyPolicyWindowController& privacyPolicyWC() const { return *privacyPolicyWC_; }
  const Completion& completion() const { return completion_; }
  void setCompletion(Completion completion) { completion_ = std::move(completion); }

  void showAsSheetTo(QWidget* parent, Completion completion) override;
  // Ends the sheet, then passes the decision on; the completion stays.
  void privacyPolicyWindowUserDidDecisionTo(bool accepted, PrivacyPolicyWindowController& wc) override;

 private:
  std::unique_ptr<PrivacyPolicyWindowController> privacyPolicyWC_;
  Completion completion_;
};

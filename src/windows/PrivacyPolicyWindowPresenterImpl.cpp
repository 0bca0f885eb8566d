/*
 * Links the privacy window's controller to a completion. Construction registers the presenter as
 * the delegate, showAsSheetTo stores the completion and begins the sheet, and a button press comes
 * back as a decision that ends it.
 */
#include "windows/PrivacyPolicyWindowPresenterImpl.h"

#include "uikit/TabsSheets.h"
#include "windows/PrivacyPolicyFactory.h"
#include "windows/PrivacyPolicyWindowController.h"

PrivacyPolicyWindowPresenterImpl::PrivacyPolicyWindowPresenterImpl()
    : PrivacyPolicyWindowPresenterImpl(PrivacyPolicyFactory::generatePrivacyPolicy()) {}

PrivacyPolicyWindowPresenterImpl::PrivacyPolicyWindowPresenterImpl(
    std::unique_ptr<PrivacyPolicyWindowController> privacyPolicyWC)
    : privacyPolicyWC_(std::move(privacyPolicyWC)) {
  privacyPolicyWC_->setDelegate(this);
}

PrivacyPolicyWindowPresenterImpl::~PrivacyPolicyWindowPresenterImpl() {
  // Clears only its own registration, so a delegate set by someone else since then stays.
  if (privacyPolicyWC_->delegate() == this) privacyPolicyWC_->setDelegate(nullptr);
}

void PrivacyPolicyWindowPresenterImpl::showAsSheetTo(QWidget* parent, Completion completion) {
  // Stored before the checks, so it replaces the earlier completion even when no sheet appears.
  completion_ = std::move(completion);
  QWidget* window = privacyPolicyWC_->window();
  if (!window || !parent) return;
  Tabs::zv_beginSheet(*parent, *window);
}

void PrivacyPolicyWindowPresenterImpl::privacyPolicyWindowUserDidDecisionTo(bool accepted,
                                                                            PrivacyPolicyWindowController& wc) {
  QWidget* window = wc.window();
  // Without a window the decision is dropped and the completion is not called.
  if (!window) return;
  Tabs::endSheetOrRequestClose(*window, std::nullopt);
  if (completion_) completion_(accepted);
}

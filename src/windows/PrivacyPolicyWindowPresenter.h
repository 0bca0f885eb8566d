#pragma once

#include <functional>

class QWidget;

// Shows the privacy window and hands the user's decision on.
class PrivacyPolicyWindowPresenter {
 public:
  using Completion = std::function<void(bool accepted)>;
  virtual ~PrivacyPolicyWindowPresenter() = default;
  // As a sheet of `parent` (nothing is shown without one); `completion`
  // replaces any earlier one and receives every later decision.
  virtual void showAsSheetTo(QWidget* parent, Completion completion) = 0;
};

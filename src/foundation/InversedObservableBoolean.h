#pragma once

#include <memory>

#include "foundation/ListenedObservableBoolean.h"
#include "foundation/ObservableBoolean.h"

// The negation of another observable boolean, read on demand; every change of
// the source is a change of the negation and is told to the listeners.
class InversedObservableBoolean : public ListenedObservableBoolean<ObservableBoolean>, public ObservableBooleanListener {
 public:
  // Nothing when the source is missing.
  static std::shared_ptr<InversedObservableBoolean> create(std::shared_ptr<ObservableBoolean> observable);

  bool value() const override { return !observable_->value(); }

  void notifyListeners();
  void observableBooleanValueChanged(ObservableBoolean& sender) override;

 private:
  explicit InversedObservableBoolean(std::shared_ptr<ObservableBoolean> observable);

  std::shared_ptr<ObservableBoolean> observable_;
};

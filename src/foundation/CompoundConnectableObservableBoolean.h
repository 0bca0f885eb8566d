#pragma once

#include <functional>
#include <memory>

#include "foundation/ObservableBoolean.h"
#include "foundation/StoredObservableBoolean.h"

// A compound boolean whose second operand is connected later. Until then it
// follows its first operand; once connected it is the condition over both.
// Listeners are told only when the value changes.
class CompoundConnectableObservableBoolean : public StoredObservableBoolean<ObservableBoolean>,
                                             public ObservableBooleanListener,
                                             public std::enable_shared_from_this<CompoundConnectableObservableBoolean> {
 public:
  using Condition = std::function<bool(bool, bool)>;

  // Nothing when the operand or the condition is missing.
  static std::shared_ptr<CompoundConnectableObservableBoolean> create(std::shared_ptr<ObservableBoolean> observable1,
                                                                      Condition condition);

  const std::shared_ptr<ObservableBoolean>& observable2() const { return observable2_; }
  // Connects (or, with nothing, disconnects) the second operand, recomputes
  // the value at once and listens to the new operand.
  void setObservable2(std::shared_ptr<ObservableBoolean> observable2);

  void updateValue();
  void observableBooleanValueChanged(ObservableBoolean& sender) override;

 private:
  CompoundConnectableObservableBoolean(std::shared_ptr<ObservableBoolean> observable1, Condition condition);

  std::shared_ptr<ObservableBoolean> observable1_;
  std::shared_ptr<ObservableBoolean> observable2_;
  Condition condition_;
};

#pragma once

#include <functional>
#include <memory>

#include "foundation/ObservableBoolean.h"
#include "foundation/StoredObservableBoolean.h"

// A boolean derived from two observable booleans by a condition, recomputed
// whenever either changes; its listeners are told only when the result changes.
// It holds its operands strongly and listens to them (they hold it weakly, so
// once it is gone their next walk drops its entries).
class CompoundObservableBoolean : public StoredObservableBoolean<ObservableBoolean>, public ObservableBooleanListener {
 public:
  using Condition = std::function<bool(bool, bool)>;

  // Nothing when an operand or the condition is missing.
  static std::shared_ptr<CompoundObservableBoolean> create(std::shared_ptr<ObservableBoolean> observable1,
                                                           std::shared_ptr<ObservableBoolean> observable2,
                                                           Condition condition);
  // True when both operands are true.
  static std::shared_ptr<CompoundObservableBoolean> makeAnd(std::shared_ptr<ObservableBoolean> observable1,
                                                            std::shared_ptr<ObservableBoolean> observable2);
  // True when either operand is true.
  static std::shared_ptr<CompoundObservableBoolean> makeOr(std::shared_ptr<ObservableBoolean> observable1,
                                                           std::shared_ptr<ObservableBoolean> observable2);
  // True when the operand is false; listens to it twice, once per operand slot.
  static std::shared_ptr<CompoundObservableBoolean> makeNot(std::shared_ptr<ObservableBoolean> observable);

  // Recomputes the condition over both operands' current values.
  void updateValue();
  void observableBooleanValueChanged(ObservableBoolean& sender) override;

 private:
  CompoundObservableBoolean(std::shared_ptr<ObservableBoolean> observable1,
                            std::shared_ptr<ObservableBoolean> observable2, Condition condition);

  std::shared_ptr<ObservableBoolean> observable1_;
  std::shared_ptr<ObservableBoolean> observable2_;
  Condition condition_;
};

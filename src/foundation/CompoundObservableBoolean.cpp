/*
 * Derives one boolean from two operands through a stored condition. The factories makeAnd, makeOr
 * and makeNot differ in the condition they pass to create, which builds the object and then
 * registers it with both operands. A change in either leads through updateValue to storeValue.
 */
#include "foundation/CompoundObservableBoolean.h"

std::shared_ptr<CompoundObservableBoolean> CompoundObservableBoolean::create(
    std::shared_ptr<ObservableBoolean> observable1, std::shared_ptr<ObservableBoolean> observable2,
    Condition condition) {
  if (!observable1 || !observable2 || !condition) return nullptr;
  std::shared_ptr<CompoundObservableBoolean> compound(
      new CompoundObservableBoolean(std::move(observable1), std::move(observable2), std::move(condition)));
  // Listening starts after construction, since the operands are given a shared pointer to the
  // compound.
  compound->observable1_->addWithListener(compound);
  compound->observable2_->addWithListener(compound);
  return compound;
}

std::shared_ptr<CompoundObservableBoolean> CompoundObservableBoolean::makeAnd(
    std::shared_ptr<ObservableBoolean> observable1, std::shared_ptr<ObservableBoolean> observable2) {
  return create(std::move(observable1), std::move(observable2), [](bool a, bool b) { return a && b; });
}

std::shared_ptr<CompoundObservableBoolean> CompoundObservableBoolean::makeOr(
    std::shared_ptr<ObservableBoolean> observable1, std::shared_ptr<ObservableBoolean> observable2) {
  return create(std::move(observable1), std::move(observable2), [](bool a, bool b) { return a || b; });
}

std::shared_ptr<CompoundObservableBoolean> CompoundObservableBoolean::makeNot(
    std::shared_ptr<ObservableBoolean> observable) {
  // Both slots hold the same observable, so a equals b and the condition comes down to "not a":
  // true gives false, false gives true.
  return create(observable, observable, [](bool a, bool b) { return !a && !b; });
}

// The base class is initialised before the members, so the first value is computed while the
// operands and the condition have not yet been moved from.
CompoundObservableBoolean::CompoundObservableBoolean(std::shared_ptr<ObservableBoolean> observable1,
                                                     std::shared_ptr<ObservableBoolean> observable2,
                                                     Condition condition)
    : StoredObservableBoolean(condition(observable1->value(), observable2->value())),
      observable1_(std::move(observable1)),
      observable2_(std::move(observable2)),
      condition_(std::move(condition)) {}

// Reads both operands afresh instead of trusting the sender, so it does not matter which one
// changed.
void CompoundObservableBoolean::updateValue() { storeValue(condition_(observable1_->value(), observable2_->value())); }

void CompoundObservableBoolean::observableBooleanValueChanged(ObservableBoolean&) { updateValue(); }

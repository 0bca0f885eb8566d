/*
 * Combines a first operand, fixed at creation, with a second that may come later. A change in an
 * operand arrives at observableBooleanValueChanged, and updateValue then recomputes from the
 * operands' current values and hands the result to storeValue.
 */
#include "foundation/CompoundConnectableObservableBoolean.h"

std::shared_ptr<CompoundConnectableObservableBoolean> CompoundConnectableObservableBoolean::create(
    std::shared_ptr<ObservableBoolean> observable1, Condition condition) {
  if (!observable1 || !condition) return nullptr;
  std::shared_ptr<CompoundConnectableObservableBoolean> compound(
      new CompoundConnectableObservableBoolean(std::move(observable1), std::move(condition)));
  // Registered here because the operand needs a shared pointer to the compound, which does not
  // exist while the constructor runs.
  compound->observable1_->addWithListener(compound);
  return compound;
}

CompoundConnectableObservableBoolean::CompoundConnectableObservableBoolean(
    std::shared_ptr<ObservableBoolean> observable1, Condition condition)
    : StoredObservableBoolean(observable1->value()),
      observable1_(std::move(observable1)),
      condition_(std::move(condition)) {}

void CompoundConnectableObservableBoolean::setObservable2(std::shared_ptr<ObservableBoolean> observable2) {
  observable2_ = std::move(observable2);
  // Removing first keeps us from listening twice when the same operand is
  // connected again.
  if (observable2_) observable2_->removeWithListener(this);
  // Connecting a false operand under an "and" condition turns a true value false here, without
  // waiting for that operand to change.
  updateValue();
  if (observable2_) observable2_->addWithListener(shared_from_this());
}

void CompoundConnectableObservableBoolean::updateValue() {
  const bool first = observable1_->value();
  storeValue(observable2_ ? condition_(first, observable2_->value()) : first);
}

void CompoundConnectableObservableBoolean::observableBooleanValueChanged(ObservableBoolean&) { updateValue(); }

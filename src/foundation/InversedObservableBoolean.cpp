/*
 * Listens to the source and passes its changes on to its own listeners, storing no value.
 */
#include "foundation/InversedObservableBoolean.h"

std::shared_ptr<InversedObservableBoolean> InversedObservableBoolean::create(
    std::shared_ptr<ObservableBoolean> observable) {
  if (!observable) return nullptr;
  std::shared_ptr<InversedObservableBoolean> inverse(new InversedObservableBoolean(std::move(observable)));
  // Registering needs a shared_ptr to the object, which does not exist yet in the constructor,
  // hence this factory.
  inverse->observable_->addWithListener(inverse);
  return inverse;
}

InversedObservableBoolean::InversedObservableBoolean(std::shared_ptr<ObservableBoolean> observable)
    : observable_(std::move(observable)) {}

void InversedObservableBoolean::notifyListeners() { tellListeners(); }

void InversedObservableBoolean::observableBooleanValueChanged(ObservableBoolean&) { notifyListeners(); }

#pragma once

#include <memory>

#include "foundation/ObservableBoolean.h"
#include "foundation/WeakDelegates.h"

// The weak listener list of an observable boolean, answering add and remove
// for the interface it implements (ObservableBoolean or ObservableMutableBoolean).
template <typename Interface>
class ListenedObservableBoolean : public Interface {
 public:
  void addWithListener(const std::shared_ptr<ObservableBooleanListener>& listener) override {
    listeners_.add(listener);
  }
  void removeWithListener(const ObservableBooleanListener* listener) override { listeners_.remove(listener); }
  const WeakDelegates<ObservableBooleanListener>& listeners() const { return listeners_; }

 protected:
  ListenedObservableBoolean() = default;

  void tellListeners() {
    listeners_.forEach([this](ObservableBooleanListener& listener) { listener.observableBooleanValueChanged(*this); });
  }

 private:
  WeakDelegates<ObservableBooleanListener> listeners_;
};

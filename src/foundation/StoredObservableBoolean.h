#pragma once

#include "foundation/ListenedObservableBoolean.h"

// An observable boolean that keeps its value and tells its listeners when a
// new value differs from the stored one.
template <typename Interface>
class StoredObservableBoolean : public ListenedObservableBoolean<Interface> {
 public:
  bool value() const override { return value_; }

  // Overrides ObservableMutableBoolean::setValue when Interface has it.
  void setValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    this->tellListeners();
  }

 protected:
  explicit StoredObservableBoolean(bool value) : value_(value) {}

 private:
  bool value_;
};

#pragma once

#include "foundation/ListenedObservableBoolean.h"

// An observable boolean that keeps its value and tells its listeners when a
// new value differs from the stored one.
template <typename Interface>
class StoredObservableBoolean : public ListenedObservableBoolean<Interface> {
 public:
  bool value() const override { return value_; }

 protected:
  explicit StoredObservableBoolean(bool value) : value_(value) {}

  // Keeps `value` and tells the listeners when it differs from the stored
  // one.
  void storeValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    this->tellListeners();
  }

 private:
  bool value_;
};

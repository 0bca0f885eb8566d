#pragma once

#include "foundation/ObservableBoolean.h"
#include "foundation/StoredObservableBoolean.h"

// A stored boolean that tells its listeners when it changes.
class SimpleObservableBoolean : public StoredObservableBoolean<ObservableMutableBoolean> {
 public:
  explicit SimpleObservableBoolean(bool value);
  void setValue(bool value) override { storeValue(value); }
};

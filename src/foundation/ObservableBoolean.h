#pragma once

#include <memory>

class ObservableBooleanListener;

// A boolean whose changes are told to weakly held listeners, synchronously on
// the thread that changed it, the most recently added listener first.
class ObservableBoolean {
 public:
  virtual ~ObservableBoolean() = default;
  virtual bool value() const = 0;
  // The listener is held weakly: its owner keeps it alive.
  virtual void addWithListener(const std::shared_ptr<ObservableBooleanListener>& listener) = 0;
  virtual void removeWithListener(const ObservableBooleanListener* listener) = 0;
};

class ObservableMutableBoolean : public ObservableBoolean {
 public:
  // Tells the listeners only when the value really changes.
  virtual void setValue(bool value) = 0;
};

class ObservableBooleanListener {
 public:
  virtual ~ObservableBooleanListener() = default;
  virtual void observableBooleanValueChanged(ObservableBoolean& sender) = 0;
};

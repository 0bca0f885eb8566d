#pragma once

#include <mutex>
#include <utility>

#include "foundation/Synchronized.h"

// A value guarded by its own mutex. Each read and each write is atomic; a read
// followed by a write (including modify) is not.
template <typename T>
class Atomic {
 public:
  explicit Atomic(T value) : value_(std::move(value)) {}
  Atomic(const Atomic& other) : value_(other.value()) {}
  Atomic& operator=(const Atomic& other) {
    if (this != &other) setValue(other.value());
    return *this;
  }

  T value() const {
    return synchronized(mutex_, [this] { return value_; });
  }

  void setValue(T value) {
    synchronized(mutex_, [this, &value] { value_ = std::move(value); });
  }

  // Reads a copy, lets change(T&) alter it, then stores the copy: two separate
  // locked steps, so a write made in between is overwritten.
  template <typename Change>
  void modify(Change&& change) {
    T copy = value();
    change(copy);
    setValue(std::move(copy));
  }

 private:
  T value_;
  mutable std::mutex mutex_;
};

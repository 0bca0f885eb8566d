#pragma once

#include "foundation/Error.h"

#include <optional>
#include <utility>
#include <variant>

// The outcome of a task: it either succeeded with a value or failed with an
// error.
template <typename Value>
class TaskResult {
 public:
  static TaskResult succeeded(Value value) { return TaskResult(std::move(value)); }
  static TaskResult failed(Error error) { return TaskResult(std::move(error)); }

  bool isSucceeded() const { return std::holds_alternative<Value>(outcome_); }
  bool isFailed() const { return !isSucceeded(); }

  // The error of a failed result; none for a succeeded one.
  std::optional<Error> error() const {
    if (const Error* failure = std::get_if<Error>(&outcome_)) return *failure;
    return std::nullopt;
  }
  // The value of a succeeded result; none for a failed one.
  const Value* value() const { return std::get_if<Value>(&outcome_); }

 private:
  explicit TaskResult(Value value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  explicit TaskResult(Error error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  std::variant<Value, Error> outcome_;
};

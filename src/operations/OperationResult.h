#pragma once

#include <optional>
#include <variant>

#include "foundation/Error.h"
#include "operations/WarningMessage.h"

// The outcome of one item in a run: performed (perhaps with a remark),
// failed with an error, or not performed yet.
class OperationResult {
 public:
  struct Success {
    std::optional<WarningMessage> warning;
    // Nothing was left at the item's path by the time its turn came: it
    // counts as done, yet nothing was moved and no space was freed.
    bool alreadyGone = false;
    friend bool operator==(const Success&, const Success&) = default;
  };
  struct Failed {
    Error error;
    friend bool operator==(const Failed&, const Failed&) = default;
  };
  struct Review {
    friend bool operator==(const Review&, const Review&) = default;
  };

  OperationResult() : value_(Review{}) {}
  static OperationResult success(std::optional<WarningMessage> warning = std::nullopt) {
    return OperationResult(Success{std::move(warning)});
  }
  // A success for an item already gone from its path, with the remark
  // that says so.
  static OperationResult alreadyGone(WarningMessage remark) {
    return OperationResult(Success{std::move(remark), true});
  }
  static OperationResult failed(Error error) { return OperationResult(Failed{std::move(error)}); }
  static OperationResult review() { return OperationResult(Review{}); }

  bool isSuccess() const { return std::holds_alternative<Success>(value_); }
  bool isFailed() const { return std::holds_alternative<Failed>(value_); }
  bool isReview() const { return std::holds_alternative<Review>(value_); }
  bool isAlreadyGone() const {
    const auto* success = std::get_if<Success>(&value_);
    return success && success->alreadyGone;
  }
  // The remark of a success; none otherwise.
  const WarningMessage* warning() const {
    const auto* success = std::get_if<Success>(&value_);
    return success && success->warning ? &*success->warning : nullptr;
  }
  // The error of a failure; none otherwise.
  const Error* error() const {
    const auto* failed = std::get_if<Failed>(&value_);
    return failed ? &failed->error : nullptr;
  }

  friend bool operator==(const OperationResult&, const OperationResult&) = default;

 private:
  explicit OperationResult(std::variant<Success, Failed, Review> value) : value_(std::move(value)) {}

  std::variant<Success, Failed, Review> value_;
};

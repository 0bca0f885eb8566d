#pragma once

#include <cstdint>
#include <variant>

// Where a run of the operations model stands: going on (with its fraction),
// over (with its counts), or waiting for the user's decision.
class OperationsManagerState {
 public:
  struct InProgress {
    double fraction = 0.0;
    friend bool operator==(const InProgress&, const InProgress&) = default;
  };
  struct Completed {
    int64_t successCount = 0;
    int64_t removedSize = 0;  // bytes
    int64_t failedCount = 0;
    // Successes for items no longer at their place when their turn came:
    // not among the successes above, since nothing was done to them.
    int64_t goneCount = 0;
    // Successes among those counted above whose item carries a warning.
    int64_t warnedCount = 0;
    // Successes among those counted above left in the Trash holding what
    // the user cannot remove, which the retry as root may still make hers.
    int64_t toHandOverCount = 0;
    friend bool operator==(const Completed&, const Completed&) = default;

    // Whether a Retry has anything to do: an item not done, or one root
    // may still make hers.
    bool offersRetry() const { return failedCount >= 1 || toHandOverCount >= 1; }
  };
  struct Review {
    friend bool operator==(const Review&, const Review&) = default;
  };

  OperationsManagerState() : value_(Review{}) {}
  static OperationsManagerState inProgress(double fraction) { return OperationsManagerState(InProgress{fraction}); }
  static OperationsManagerState completed(int64_t successCount, int64_t removedSize, int64_t failedCount,
                                          int64_t goneCount = 0, int64_t warnedCount = 0,
                                          int64_t toHandOverCount = 0) {
    return OperationsManagerState(
        Completed{successCount, removedSize, failedCount, goneCount, warnedCount, toHandOverCount});
  }
  static OperationsManagerState review() { return OperationsManagerState(Review{}); }

  bool isInProgress() const { return std::holds_alternative<InProgress>(value_); }
  bool isCompleted() const { return std::holds_alternative<Completed>(value_); }
  bool isReview() const { return std::holds_alternative<Review>(value_); }
  // The payload of its case; none for the other cases.
  const InProgress* progress() const { return std::get_if<InProgress>(&value_); }
  const Completed* counts() const { return std::get_if<Completed>(&value_); }

  friend bool operator==(const OperationsManagerState&, const OperationsManagerState&) = default;

 private:
  explicit OperationsManagerState(std::variant<InProgress, Completed, Review> value) : value_(value) {}

  std::variant<InProgress, Completed, Review> value_;
};

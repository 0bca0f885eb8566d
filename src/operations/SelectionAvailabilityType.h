#pragma once

#include "operations/SelectionLockReason.h"

// The verdict of the selection rule on one item: it may be selected, it is
// locked for a reason the user is told, or it is refused without one (a row
// that stands for no tree item).
struct SelectionAvailabilityType {
  enum class Kind {
    locked,
    available,
    notAvailable
  };

  Kind kind = Kind::notAvailable;
  SelectionLockReason reason;  // meaningful only when locked

  static SelectionAvailabilityType locked(SelectionLockReason reason) { return {Kind::locked, reason}; }
  static SelectionAvailabilityType available() { return {Kind::available, {}}; }
  static SelectionAvailabilityType notAvailable() { return {Kind::notAvailable, {}}; }

  bool isLocked() const { return kind == Kind::locked; }
  bool isAvailable() const { return kind == Kind::available; }
  bool operator==(const SelectionAvailabilityType& other) const {
    return kind == other.kind && (kind != Kind::locked || reason == other.reason);
  }
};

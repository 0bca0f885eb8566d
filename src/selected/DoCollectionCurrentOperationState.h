#pragma once

#include <optional>

// What the main window is busy with while the Selected list's operation
// runs; the numbers are those the diagram and the label are told.
enum class DoCollectionCurrentOperationState : int {
  none = 0,
  moving = 1,
  removing = 2,
  copying = 3,
  freeingUp = 4,
};

// The state of that number, or nothing for a number outside 0 to 4.
inline std::optional<DoCollectionCurrentOperationState> makeDoCollectionCurrentOperationState(int rawValue) {
  if (rawValue < 0 || rawValue > 4) return std::nullopt;
  return static_cast<DoCollectionCurrentOperationState>(rawValue);
}

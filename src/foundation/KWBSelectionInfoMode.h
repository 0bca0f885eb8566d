#pragma once

#include <optional>

// What a selection summary shows: its size, its count, or both.
enum class KWBSelectionInfoMode : int {
  sizeOnly = 0,
  countOnly = 1,
  countAndSize = 2
};

// The mode of a stored raw value; none for any value but 0, 1 and 2.
inline std::optional<KWBSelectionInfoMode> selectionInfoModeFromRawValue(int raw) {
  if (raw < 0 || raw > 2) return std::nullopt;
  return static_cast<KWBSelectionInfoMode>(raw);
}

#pragma once

#include <array>
#include <optional>

// How the retry as root removes an item: to the Trash or for good.
enum class RemoveMode {
  toTrash = 0,
  permanently = 1
};

namespace RemoveModes {
inline constexpr std::array<RemoveMode, 2> allCases{RemoveMode::toTrash, RemoveMode::permanently};

// 0 and 1 name a mode; any other value none.
inline std::optional<RemoveMode> fromRawValue(int raw) {
  if (raw == 0) return RemoveMode::toTrash;
  if (raw == 1) return RemoveMode::permanently;
  return std::nullopt;
}
}  // namespace RemoveModes

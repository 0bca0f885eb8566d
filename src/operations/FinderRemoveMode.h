#pragma once

#include <optional>

// How a remover takes its items away. Kept for its raw values; the removers
// are told apart by their class.
enum class FinderRemoveMode {
  toTrash = 0,
  permanently = 1
};

namespace FinderRemoveModes {
// 0 and 1 name a mode; any other value none.
inline std::optional<FinderRemoveMode> fromRawValue(int raw) {
  if (raw == 0) return FinderRemoveMode::toTrash;
  if (raw == 1) return FinderRemoveMode::permanently;
  return std::nullopt;
}
}  // namespace FinderRemoveModes

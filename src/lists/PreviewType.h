#pragma once

#include <optional>

// How an item is pictured in the preview: live preview, the icon of the
// file itself, or only the icon of its type.
enum class PreviewType {
  quickLook = 0,
  fileIcon = 1,
  typeIcon = 2,
};

// The type of a raw value; none outside 0 to 2.
inline std::optional<PreviewType> previewTypeFromRawValue(int raw) {
  if (raw < 0 || raw > 2) return std::nullopt;
  return static_cast<PreviewType>(raw);
}

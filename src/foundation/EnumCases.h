#pragma once

#include <optional>
#include <vector>

// The case among `cases` whose number is `rawValue`; none when no case has
// it. For enumerations that are made from plain numbers received from
// callers, where a number out of range must give nothing.
template <typename Enum>
std::optional<Enum> enumCaseFromRawValue(const std::vector<Enum>& cases, int rawValue) {
  for (Enum each : cases) {
    if (static_cast<int>(each) == rawValue) return each;
  }
  return std::nullopt;
}

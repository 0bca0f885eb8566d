/*
 * Turns a byte count into a short text with a unit.
 */
#include "uikit/FormatByteSize.h"

#include <array>

QString formatByteSize(int64_t bytes) {
  if (bytes <= 999) return QString::asprintf("%lli bytes", static_cast<long long>(bytes));
  static constexpr std::array<const char*, 4> units = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) * 0.0009765625;
  size_t unit = 0;
  // For example, 1,024,000 bytes are 1000 KB, which steps up to 0.9765625 MB and prints "0.98 MB";
  // the second condition stops at TB.
  while (value >= 1000 && unit + 1 < units.size()) {
    value *= 0.0009765625;
    ++unit;
  }
  const char* format = value < 10 ? "%1.2f %s" : value < 100 ? "%1.1f %s"
                                                             : "%1.0f %s";
  return QString::asprintf(format, value, units[unit]);
}

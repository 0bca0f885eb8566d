#pragma once

#include <cstdint>

// Decimal size units as the application shows them (1 GB = 10^9 bytes).
inline constexpr std::int64_t GB = 1000LL * 1000 * 1000;

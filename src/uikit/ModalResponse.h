#pragma once

// What a sheet or a modal window ends with, numbered as the design numbers
// them: a dialog's OK and Cancel, the alert's three buttons and the plain
// stop of a sheet ended without a code.
using NSModalResponse = long;

namespace ModalResponse {
inline constexpr NSModalResponse cancel = 0;
inline constexpr NSModalResponse OK = 1;
inline constexpr NSModalResponse stop = -1000;
inline constexpr NSModalResponse abort = -1001;
inline constexpr NSModalResponse alertFirstButtonReturn = 1000;
inline constexpr NSModalResponse alertSecondButtonReturn = 1001;
inline constexpr NSModalResponse alertThirdButtonReturn = 1002;
}  // namespace ModalResponse

#pragma once

#include <QString>

// A remark on an item that was handled, such as the new name it received.
struct WarningMessage {
  QString title;
  QString message;

  friend bool operator==(const WarningMessage&, const WarningMessage&) = default;
};

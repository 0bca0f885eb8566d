#pragma once

#include <QString>
#include <optional>

#include "foundation/Error.h"

// The application's own errors: a code, a text for the user and, where
// there is one, a help address.
class ZVError {
 public:
  static constexpr const char* domain = "com.zelvane";
  static constexpr const char* helpURLKey = "zelvane:HelpURL";

  // An error of the domain above; its user information holds the help
  // address alone, and is empty without one.
  static Error nsError(qint64 code, const std::optional<QString>& description,
                       const std::optional<QString>& helpURL);
};

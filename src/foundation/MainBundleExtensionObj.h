#pragma once

#include <QString>
#include <optional>

// The main bundle's name without its edition suffix, as a class operation.
class MainBundleExtensionObj {
 public:
  static std::optional<QString> appNameWithRemovedProSuffix();
};

#pragma once

#include <memory>

class ZVGrantAccessVC;

// Builds the grant-access panel of the Preferences window's Disk Access tab,
// probing full disk access at that moment.
class GrantAccessFactory {
 public:
  GrantAccessFactory() = delete;
  static std::unique_ptr<ZVGrantAccessVC> generateGrantAccessVC();
};

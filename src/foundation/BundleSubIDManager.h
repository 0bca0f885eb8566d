#pragma once

#include <QString>
#include <optional>

class Bundle;
class UserDefaults;

// The build's sub-identifier: a short text naming the build variant. A
// build that carries "ZVBundleSubID" in its bundle information also leaves
// it in the user defaults, and a later build without it keeps reporting the
// stored value. Worked out once per process, on first use, from any thread.
class BundleSubIDManager {
 public:
  static constexpr const char* kKey = "ZVBundleSubID";

  BundleSubIDManager() = delete;

  static std::optional<QString> subId();
  static std::optional<QString> subIdForNewsUsage() { return subId(); }
  static std::optional<QString> subIdForUserDisplay() { return subId(); }
  // Replaces the value in memory only.
  static void setSubId(const std::optional<QString>& subId);

  // The value for a bundle and a store; a non-empty text in the bundle is
  // also written to the store.
  static std::optional<QString> computeSubId(const Bundle& bundle, UserDefaults& defaults);
};

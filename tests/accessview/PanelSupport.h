#pragma once

#include "FreshStandardDefaults.h"
#include "access/SecurityAndPrivacyAccessManager.h"
#include "foundation/MacOSVersion.h"
#include "foundation/SiteAddresses.h"

#include <QString>
#include <optional>

// The system version the version-gated rules see while it lives; none is
// the running system's answer (the newest).
class SystemVersionOverride {
 public:
  explicit SystemVersionOverride(std::optional<QString> version) : version_(std::move(version)) {
    SecurityAndPrivacyAccessManager::setSystemVersion(&version_);
  }
  ~SystemVersionOverride() { SecurityAndPrivacyAccessManager::setSystemVersion(nullptr); }
  SystemVersionOverride(const SystemVersionOverride&) = delete;
  SystemVersionOverride& operator=(const SystemVersionOverride&) = delete;

 private:
  MacOSVersion version_;
};

// Settings with the maker's site configured, or not.
inline void configureSite(FreshStandardDefaults& defaults, const QString& root) {
  defaults.set(SiteAddresses::kSiteRootKey, root);
}

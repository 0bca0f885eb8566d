#pragma once

// The privacy permissions the application can probe.
enum class SecuryAndPrivacyPermissionType {
  fullDisk = 0,
  automation = 1
};

#pragma once

#include "foundation/SettingLink.h"

// The address of the application's software-update feed, the setting
// "UpdateFeedURL".
class UpdateFeedLink : public SettingLink {
 public:
  static constexpr const char* kSettingKey = "UpdateFeedURL";

  UpdateFeedLink();
};

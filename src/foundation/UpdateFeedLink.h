#pragma once

#include "foundation/DescribedLink.h"

// The address of the application's software-update feed. Like every outside
// address it is a setting ("UpdateFeedURL", empty unless configured), read on
// every request; none when missing, not a string or not an absolute address.
class UpdateFeedLink : public DescribedLink {
 public:
  static constexpr const char* kSettingKey = "UpdateFeedURL";

  std::optional<QUrl> url() const override;
  QString description() const override;
};

#pragma once

#include "windows/NeedToAttachProfileDataSource.h"

// The attach-report preference of the settings store
// ("isNeedToAttachProfileReport", true when never set).
class RateDialogAttachProfileData : public NeedToAttachProfileDataSource {
 public:
  bool isNeedToAttachProfileReport() const override;
  void setIsNeedToAttachProfileReport(bool value) override;
};

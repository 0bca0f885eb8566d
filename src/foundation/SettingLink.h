#pragma once

#include "foundation/DescribedLink.h"

// An outside link whose address, like every outside address, is a setting:
// empty unless configured and read on every request; none when missing, not
// a string or not an absolute address.
class SettingLink : public DescribedLink {
 public:
  SettingLink(QString settingKey, QString description);

  std::optional<QUrl> url() const override;
  QString description() const override { return description_; }

 private:
  QString settingKey_;
  QString description_;
};

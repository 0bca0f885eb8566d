#pragma once

#include "foundation/DescribedLink.h"

// A link with a fixed address and description.
class DescribedLinkImp : public DescribedLink {
 public:
  DescribedLinkImp(QUrl url, QString description);

  std::optional<QUrl> url() const override { return url_; }
  QString description() const override { return description_; }

 private:
  QUrl url_;
  QString description_;
};

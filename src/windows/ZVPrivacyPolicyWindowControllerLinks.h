#pragma once

#include "foundation/DescribedLink.h"

#include <memory>
#include <vector>

// The privacy window's two pages on the maker's web site, for the link
// registry. Their addresses exist only while the site root is configured.
class ZVPrivacyPolicyWindowControllerLinks : public DescribedLink {
 public:
  enum class Case { termsConditions, privacyPolicy };

  explicit ZVPrivacyPolicyWindowControllerLinks(Case link) : case_(link) {}

  // Terms and conditions first.
  static const std::vector<Case>& allCases();
  static DescriptiveTreeItems allLinks();

  Case linkCase() const { return case_; }
  // "/terms-conditions" or "/privacy-policy".
  QString path() const;
  std::optional<QUrl> url() const override;
  QString description() const override;

 private:
  Case case_;
};

#pragma once

#include "foundation/DescribedLink.h"

#include <vector>

// The two pages the privacy-policy acceptance window links to, on the
// maker's configured site (none without a site root).
class ZVPrivacyPolicyWindowControllerLinks : public DescribedLink {
 public:
  enum class Case {
    termsConditions,
    privacyPolicy
  };

  explicit ZVPrivacyPolicyWindowControllerLinks(Case kind) : case_(kind) {}

  // Terms first, then privacy.
  static std::vector<ZVPrivacyPolicyWindowControllerLinks> allCases();

  Case kind() const { return case_; }
  std::optional<QUrl> url() const override;
  QString description() const override;

 private:
  Case case_;
};

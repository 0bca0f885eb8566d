#include "windows/ZVPrivacyPolicyWindowControllerLinks.h"

#include "foundation/SiteAddresses.h"

std::vector<ZVPrivacyPolicyWindowControllerLinks> ZVPrivacyPolicyWindowControllerLinks::allCases() {
  return {ZVPrivacyPolicyWindowControllerLinks(Case::termsConditions),
          ZVPrivacyPolicyWindowControllerLinks(Case::privacyPolicy)};
}

std::optional<QUrl> ZVPrivacyPolicyWindowControllerLinks::url() const {
  return SiteAddresses::siteAddress(case_ == Case::termsConditions ? QStringLiteral("/terms-conditions")
                                                                  : QStringLiteral("/privacy-policy"));
}

QString ZVPrivacyPolicyWindowControllerLinks::description() const {
  return case_ == Case::termsConditions ? QStringLiteral("Terms & Conditions link")
                                        : QStringLiteral("Privacy Policy link");
}

#include "windows/ZVPrivacyPolicyWindowControllerLinks.h"

#include "foundation/SiteAddresses.h"

const std::vector<ZVPrivacyPolicyWindowControllerLinks::Case>& ZVPrivacyPolicyWindowControllerLinks::allCases() {
  static const std::vector<Case> cases{Case::termsConditions, Case::privacyPolicy};
  return cases;
}

DescriptiveTreeItems ZVPrivacyPolicyWindowControllerLinks::allLinks() {
  DescriptiveTreeItems links;
  for (Case link : allCases()) links.push_back(std::make_shared<ZVPrivacyPolicyWindowControllerLinks>(link));
  return links;
}

QString ZVPrivacyPolicyWindowControllerLinks::path() const {
  return case_ == Case::termsConditions ? QStringLiteral("/terms-conditions") : QStringLiteral("/privacy-policy");
}

std::optional<QUrl> ZVPrivacyPolicyWindowControllerLinks::url() const { return SiteAddresses::siteAddress(path()); }

QString ZVPrivacyPolicyWindowControllerLinks::description() const {
  return case_ == Case::termsConditions ? QStringLiteral("Terms & Conditions link")
                                        : QStringLiteral("Privacy Policy link");
}

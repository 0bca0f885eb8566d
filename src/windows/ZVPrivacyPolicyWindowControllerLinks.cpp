/*
 * Answers for each case by testing for the terms and treating everything else as the privacy
 * policy, so a case added to the enum would silently get the privacy page and text.
 */
#include "windows/ZVPrivacyPolicyWindowControllerLinks.h"

#include "windows/ZVAboutLinks.h"

std::vector<ZVPrivacyPolicyWindowControllerLinks> ZVPrivacyPolicyWindowControllerLinks::allCases() {
  return {ZVPrivacyPolicyWindowControllerLinks(Case::termsConditions),
          ZVPrivacyPolicyWindowControllerLinks(Case::privacyPolicy)};
}

// Asked afresh from ZVAboutLinks on each call; no address is kept here.
std::optional<QUrl> ZVPrivacyPolicyWindowControllerLinks::url() const {
  // The same pages as the About window's bottom links.
  return case_ == Case::termsConditions ? ZVAboutLinks::termsConditions().url() : ZVAboutLinks::privacyPolicy().url();
}

QString ZVPrivacyPolicyWindowControllerLinks::description() const {
  return case_ == Case::termsConditions ? QStringLiteral("Terms & Conditions link")
                                        : QStringLiteral("Privacy Policy link");
}

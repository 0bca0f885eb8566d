#pragma once

#include <memory>

class MarkupTextStyler;
class PrivacyPolicyWindowController;

// Builds the privacy window with the application's look: its images, name,
// text styles, colours, link look and background.
class PrivacyPolicyFactory {
 public:
  PrivacyPolicyFactory() = delete;

  // A new window controller, loaded and configured; the caller sets its
  // delegate.
  static std::unique_ptr<PrivacyPolicyWindowController> generatePrivacyPolicy();
  // The agreement text's style: the whole text centred in style 10, the two
  // link tags in style 24 and linked only while both pages have addresses.
  static std::shared_ptr<MarkupTextStyler> agreementTextStyler();
};
